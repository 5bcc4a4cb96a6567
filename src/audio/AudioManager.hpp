#pragma once
// The small clip player: named clips played through plain audio sources,
// beside the event-based sounds. One clip player lives for the whole
// process; copies in later scenes remove their own entity. It plays
// "Background_Music" when the scene with build index 1 has loaded.
//
// Its sources do not go through the buses: each frame it sets their volume
// from the current settings (effects or music, times master).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace Korvo::Audio {

class AudioManager : public engine::Component {
public:
    // One named clip and how it plays.
    struct Sound {
        std::string name;  // key for Play
        std::string clip;  // the clip's name in the sound bank
        float volume = 1;  // kept with the record; the settings decide the level
        float pitch = 1;
        bool loop = false;
        bool playOnAwake = false;
        bool musicEffect = false;  // level follows music x master
        bool soundEffect = false;  // level follows effects x master (tested first)
        std::shared_ptr<engine::AudioSource> source;  // made by the clip player

        static void fields(engine::Fields<Sound>& f);

        // Keeps `s` and gives it this record's clip.
        void SetSource(std::shared_ptr<engine::AudioSource> s);
        void Play();
    };

    std::vector<Sound> sounds;

    static inline engine::Ref<AudioManager> instance;  // the clip player that lives on

    static void fields(engine::Fields<AudioManager>& f);

    // Plays the first sound called `name`; logs when there is none.
    void Play(const std::string& name);
    void allTracks_gameOn() {}

    void onCreate() override;
    void onTick(float dt) override;
    void onSceneLoaded(const std::string& sceneName) override;

private:
    void makeSources();
    void applyVolumes();
};

}  // namespace Korvo::Audio
