/*
 * Offsets the shaken entity by a random vector each tick, with a strength that fades as a clock
 * runs down. Shake scales a request by the two modifiers and starts the clock, which onTick then
 * spends. The rest point is read anew each time from the Camera2DFollow on the same entity, so the
 * follow can move on during a shake.
 */
#include "player/CameraShake.hpp"

#include <algorithm>

#include "platform/render/ParticleEffect.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Random.hpp"
#include "player/Camera2DFollow.hpp"

void CameraShake::fields(engine::Fields<CameraShake>& f) {
    f.field("camTransform", &CameraShake::camTransform);
    f.field("currentShakeDuration", &CameraShake::currentShakeDuration);
    f.field("shakeStrength", &CameraShake::shakeStrength);
    f.field("durationModifier", &CameraShake::durationModifier);
    f.field("shakeModifier", &CameraShake::shakeModifier);
    f.field("rocks", &CameraShake::rocks);
}

void CameraShake::onCreate() {
    if (!camTransform) camTransform = &entity();
}

void CameraShake::onEnable() {
    if (engine::Entity* shaken = camTransform.get()) originalPos = shaken->localPosition();
}

void CameraShake::Shake(float duration, float strength) {
    const float d = durationModifier * duration;
    // The scaled duration must exceed the time left: with 0.2 s to go, a request of 0.25 takes
    // over and one of 0.15 is ignored.
    if (!(shakeDurationClock < d)) return;
    currentShakeDuration = d;
    shakeDurationClock = d;
    shakeStrength = shakeModifier * strength;
    if (engine::Entity* shaken = camTransform.get()) originalPos = shaken->localPosition();
}

// Where the follow camera last put the camera, held above the shaft's bottom.
engine::Vec3 CameraShake::restPoint() const {
    const Camera2DFollow* follow = entity().get<Camera2DFollow>();
    if (!follow) return originalPos;
    engine::Vec3 r = follow->m_CurrentPosition + engine::Vec3{0, follow->yAddValue, 0};
    // Below the bottom, the camera's present x and z are kept and only the height is replaced.
    if (r.y < follow->yMinValue) {
        const engine::Vec3 camera = entity().position();
        r = {camera.x, follow->yMinValue, camera.z};
    }
    return r;
}

void CameraShake::onTick(float) {
    engine::ParticleEffect* effect = rocks.get();
    if (shakeDurationClock <= 0) {
        if (effect) effect->stop();
        return;
    }
    if (effect) effect->play();
    originalPos = restPoint();
    // With strength 0.7 and half of the duration left, the radius is 0.35. The upper bound is held
    // at 0 or more because std::clamp needs its bounds in order.
    const float fading = currentShakeDuration > 0 ? shakeStrength * (shakeDurationClock / currentShakeDuration) : 0;
    const float strength = std::clamp(fading, 0.0f, std::max(shakeStrength, 0.0f));
    if (engine::Entity* shaken = camTransform.get())
        shaken->setLocalPosition(originalPos + scene().random().insideUnitSphere() * strength);
    shakeDurationClock -= scene().time().unscaledDeltaTime;
}
