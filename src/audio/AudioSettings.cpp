#include "audio/AudioSettings.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/ProfileKeys.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"

namespace Korvo::Audio {

void AudioSettings::onCreate() {
    engine::AudioSystem& audio = scene().audio();
    Music = audio.bus("bus:/Master/Music");
    SFX = audio.bus("bus:/Master/SFX");
    Master = audio.bus("bus:/Master");
}

namespace {
// A stored volume as a bus factor. A value outside 0..1 (a hand-edited or
// damaged profile) is clamped, and one that is no number counts as unset:
// it would never compare equal to itself and hold up the other buses.
float storedVolume(const engine::PreferencesStore& store, std::string_view key) {
    const float v = store.getFloat(key, 1.0f);
    if (std::isnan(v)) return 1.0f;
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

float AudioSettings::MusicVolumeLevel() const { return storedVolume(scene().store(), ProfileKeys::MusicVolume); }
float AudioSettings::SFXVolumeLevel() const { return storedVolume(scene().store(), ProfileKeys::SoundVolume); }
float AudioSettings::MasterVolumeLevel() const { return storedVolume(scene().store(), ProfileKeys::MasterVolume); }

bool AudioSettings::apply(engine::Bus& bus, std::optional<float>& applied, float level) {
    if (applied == level) return false;
    bus.setVolume(level);
    applied = level;
    return true;
}

void AudioSettings::onTick(float) {
    if (apply(Music, MusicVolume, MusicVolumeLevel())) return;
    if (apply(SFX, SFXVolume, SFXVolumeLevel())) return;
    apply(Master, MasterVolume, MasterVolumeLevel());
}

}  // namespace Korvo::Audio
