#pragma once
// Carries the three stored volumes to the mixing buses. It touches at most
// one bus a frame, music first, then effects, then master; after a start
// nothing counts as applied, so every bus gets its stored volume within the
// first three frames, a stored 0 included.
#include <optional>

#include "platform/audio/Bus.hpp"
#include "platform/scene/Component.hpp"

namespace Korvo::Audio {

class AudioSettings : public engine::Component {
public:
    engine::Bus Music;   // "bus:/Master/Music"
    engine::Bus SFX;     // "bus:/Master/SFX"
    engine::Bus Master;  // "bus:/Master"
    // The volumes last applied; empty until applied once.
    std::optional<float> MusicVolume;
    std::optional<float> SFXVolume;
    std::optional<float> MasterVolume;

    // The stored volumes, 1 when never set.
    float MusicVolumeLevel() const;
    float SFXVolumeLevel() const;
    float MasterVolumeLevel() const;

    void onCreate() override;
    void onTick(float dt) override;

private:
    // Applies `level` to `bus` when it differs from `applied`; true if it did.
    static bool apply(engine::Bus& bus, std::optional<float>& applied, float level);
};

}  // namespace Korvo::Audio
