#pragma once
// Gives a test game a headless sound system that knows the given event paths
// (and, when asked, the music event with its three parameters), and counts
// what is played on it.
//
//   TestGame t;
//   SoundLog sounds(t, {"event:/General SFX/Jump"});
//   ...
//   EXPECT_EQ(sounds.started("event:/General SFX/Jump"), 1);
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/AudioRecord.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/audio/SoundBank.hpp"
#include "support/TestGame.hpp"

namespace quimbly::test {

class SoundLog {
public:
    static constexpr const char* kMusicPath = "event:/Music/All_Tracks";
    enum class Music { Without, With };

    SoundLog(TestGame& game, const std::vector<std::string>& paths, Music music = Music::Without);
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    int started(const std::string& path) const { return count(engine::AudioRecord::Kind::Start, path); }
    int stopped(const std::string& path) const { return count(engine::AudioRecord::Kind::Stop, path); }
    // One-shot sounds started, the music left out.
    int startedAny() const;
    // The last value given to a music parameter; -1 when none was.
    float musicParameter(const std::string& name) const;
    // Counts only what is played from now on (for the next case of a table).
    void forget() { from_ = records().size(); }

private:
    const std::vector<engine::AudioRecord>& records() const { return system_->headlessBackend()->recorded(); }
    int count(engine::AudioRecord::Kind kind, const std::string& path) const;

    engine::AudioSystem* system_;  // the game's
    size_t from_ = 0;
};

}  // namespace quimbly::test
