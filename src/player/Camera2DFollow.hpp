#pragma once
// The run camera: it follows the character with a damped spring, looks a
// little above it, and keeps within limits (never below the bottom of the
// shaft). The spring is softer or harder while the character is out of view,
// blending between the two over one second after each change.
#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Camera;
class Entity;
}  // namespace engine

class Camera2DFollow : public engine::Component {
public:
    engine::Ref<engine::Entity> target;  // the followed character
    engine::Ref<engine::Camera> cam;     // for the in-view test
    float dampingOnScreen = 1;
    float dampingOffScreen = 1;
    float dampingCurrent = 1;
    float timeSinceDampingChange = 1;
    bool onScreenLastTick = true;
    bool lockX = false, lockY = false;
    float xLockValue = 0, yLockValue = 6.75f;
    float xAddValue = 0, yAddValue = 0.8f;
    float xMinValue = -1, xMaxValue = 999999;
    float yMinValue = 0, yMaxValue = 5;
    float nextTimeToSearch = 0;  // game time of the next look for the character

    float m_OffsetZ = 0;             // the camera's depth from the target
    engine::Vec3 m_CurrentPosition;  // the smoothed point, before the upward offset
    engine::Vec3 m_CurrentVelocity;  // the spring's state

    static void fields(engine::Fields<Camera2DFollow>& f);

    void FindPlayer();

    void onEnable() override;
    void onStart() override;
    void onPhysicsStep(float dt) override;

private:
    // Takes the spring's start from where the camera is now.
    void anchorOn(engine::Entity& followed);
    void blendDamping(bool inView);
    engine::Vec3 limited(engine::Vec3 p) const;

    bool anchored_ = false;
};
