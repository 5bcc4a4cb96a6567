/*
 * Gives audio tests a game whose sound system only records what would have been played, so a test
 * asserts on start records instead of on sound. The constructor clears the process-wide state,
 * then swaps the headless system in, and the destructor clears the state again. Tests drive the
 * game through t and read the outcome through countOf and recorded.
 */
#pragma once
// A headless game with a headless sound system, on a small bank
// that has the music event with its three parameters, one effect and the
// clip player's two clips. The process-wide state is put back around each
// test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/AudioManager.hpp"
#include "core/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/audio/SoundBank.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace musictest {

inline const char* kMusicPath = "event:/Music/All_Tracks";

// Tests look up the event path and clip names by these exact keys, so a renamed key has to change
// in the tests too.
inline const char* kBank = R"({
  "music": {
    "event": "event:/Music/All_Tracks",
    "parameters": {"gameOn": {"role": "drive", "initial": 0}, "levelSelect": {"role": "theme", "initial": 1},
                   "isPaused": {"role": "muffle", "initial": 0}},
    "themes": [
      {"name": "one", "level": 1, "tempo": 240, "scale": [0, 2, 4, 5, 7, 9, 11], "chords": [0],
       "tracks": [{"pattern": "0...", "instrument": [{"wave": "sine", "ratio": 1}]}]},
      {"name": "two", "level": 2, "tempo": 240, "scale": [0, 2, 4, 5, 7, 9, 11], "chords": [0],
       "tracks": [{"pattern": "0...", "instrument": [{"wave": "sine", "ratio": 2}]}]}
    ]
  },
  "events": {
    "event:/General SFX/Jump": {"layers": [{"wave": "sine", "freq": 440, "duration": 0.1}]}
  },
  "clips": {
    "Background_Music": {"loop": true, "length": 0.5, "layers": [{"wave": "sine", "freq": 110}]},
    "UI_Back": {"layers": [{"wave": "sine", "freq": 880, "duration": 0.1}]}
  }
})";

class MusicFixture : public testing::Test {
protected:
    // The audio pointer is taken after the swap, since the game was built with another system
    // before this body ran.
    MusicFixture() {
        resetAll();
        t.game().replaceAudio(engine::AudioSystem::headless(engine::audio::SoundBank::parse(kBank, "music-test-bank.json")));
        audio = &t.game().audio();
    }
    ~MusicFixture() override { resetAll(); }

    static void resetAll() {
        Korvo::GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
        Korvo::Audio::AudioManager::instance.reset();
    }

    const std::vector<engine::AudioRecord>& recorded() { return audio->headlessBackend()->recorded(); }
    // An empty name matches records of every name. Nothing here clears the records, so counts add
    // up over a whole test, across scene loads.
    int countOf(engine::AudioRecord::Kind kind, const std::string& path, const std::string& name = "") {
        int n = 0;
        for (const auto& r : recorded())
            if (r.kind == kind && r.path == path && (name.empty() || r.name == name)) ++n;
        return n;
    }

    quimbly::test::TestGame t;
    engine::AudioSystem* audio = nullptr;  // the game's
};

}  // namespace musictest
