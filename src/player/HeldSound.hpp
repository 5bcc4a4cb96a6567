#pragma once
// Held sound events of the character: each lives in an instance field so that
// it can be stopped later. Starting a new one lets the previous handle go
// (it finishes on its own); stopping fades out.
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/EventInstance.hpp"

namespace held_sound {

inline void startNew(engine::AudioSystem& audio, engine::EventInstance& instance, const std::string& path) {
    instance.release();
    instance = audio.createInstance(path);
    instance.start();
}

inline void stopFading(engine::EventInstance& instance) { instance.stop(engine::StopMode::AllowFadeOut); }

}  // namespace held_sound
