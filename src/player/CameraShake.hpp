#pragma once
// Shakes the run camera for a moment when the character breaks a block, and
// plays the falling-rocks effect while it shakes. The shake runs in real
// time, so it also fades out while the game is slowed down or paused, and it
// shakes around the follow camera's latest rest point, so it never drifts.
#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
class ParticleEffect;
}  // namespace engine

class CameraShake : public engine::Component {
public:
    engine::Ref<engine::Entity> camTransform;  // what shakes; this entity when not set
    float currentShakeDuration = 0.25f;
    float shakeDurationClock = 0;  // real seconds left
    float shakeStrength = 0.7f;    // largest displacement, world units
    float durationModifier = 1;
    float shakeModifier = 1;
    engine::Vec3 originalPos;      // the rest point
    engine::Ref<engine::ParticleEffect> rocks;

    static void fields(engine::Fields<CameraShake>& f);

    // A request weaker or shorter than the shake under way does not cut it short.
    void Shake(float duration, float strength);

    void onCreate() override;
    void onEnable() override;
    void onTick(float dt) override;

private:
    engine::Vec3 restPoint() const;
};
