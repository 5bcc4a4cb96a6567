/*
 * Moves the camera entity after its target once per physics step, with a spring whose state is
 * carried between steps in m_CurrentPosition and m_CurrentVelocity. anchorOn seeds that state and
 * records the depth that the goal keeps. Each step then picks the damping from whether the target
 * is in view, runs the spring, applies the limits and places the entity. A step without a target
 * only searches for one.
 */
#include "player/Camera2DFollow.hpp"

#include <algorithm>

#include "platform/render/Camera.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/CameraSpring.hpp"

namespace {
constexpr float kSearchInterval = 0.5f;
}  // namespace

void Camera2DFollow::fields(engine::Fields<Camera2DFollow>& f) {
    f.field("target", &Camera2DFollow::target);
    f.field("cam", &Camera2DFollow::cam);
    f.field("dampingOnScreen", &Camera2DFollow::dampingOnScreen);
    f.field("dampingOffScreen", &Camera2DFollow::dampingOffScreen);
    f.field("dampingCurrent", &Camera2DFollow::dampingCurrent);
    f.field("lockX", &Camera2DFollow::lockX);
    f.field("lockY", &Camera2DFollow::lockY);
    f.field("xLockValue", &Camera2DFollow::xLockValue);
    f.field("yLockValue", &Camera2DFollow::yLockValue);
    f.field("xAddValue", &Camera2DFollow::xAddValue);
    f.field("yAddValue", &Camera2DFollow::yAddValue);
    f.field("xMinValue", &Camera2DFollow::xMinValue);
    f.field("xMaxValue", &Camera2DFollow::xMaxValue);
    f.field("yMinValue", &Camera2DFollow::yMinValue);
    f.field("yMaxValue", &Camera2DFollow::yMaxValue);
}

void Camera2DFollow::onStart() {
    if (engine::Entity* player = scene().findWithTag("Player")) {
        target = player;
        anchorOn(*player);
    }
    cam = entity().get<engine::Camera>();
    if (!cam) cam = engine::Camera::main(scene());
}

// The menu moves the camera while the follow is off; switched on again, the
// spring starts from where the camera now is instead of snapping back.
void Camera2DFollow::onEnable() {
    if (anchored_ && target) anchorOn(*target);
}

void Camera2DFollow::anchorOn(engine::Entity& followed) {
    // The offsets come off because the spring follows the bare point: at height 5 with yAddValue
    // 0.8 it starts at 4.2, and each step adds the 0.8 back when it places the camera.
    m_CurrentPosition = entity().position() - engine::Vec3{xAddValue, yAddValue, 0};
    m_CurrentVelocity = {0, 0, 0};
    m_OffsetZ = (m_CurrentPosition - followed.position()).z;
    entity().setParent(nullptr, true);
    anchored_ = true;
}

void Camera2DFollow::FindPlayer() {
    const double now = scene().time().time;
    // At most one tag search per half second of game time: after a miss at 10.0 the next one runs
    // at 10.5.
    if (nextTimeToSearch > now) return;
    if (engine::Entity* player = scene().findWithTag("Player")) {
        target = player;
        // A character that appears after the start still needs the camera's
        // depth; without it the spring would pull the camera into the world's plane.
        if (!anchored_) anchorOn(*player);
    }
    nextTimeToSearch = static_cast<float>(now + kSearchInterval);
}

void Camera2DFollow::blendDamping(bool inView) {
    // A change restarts the clock, so t is 0 and the damping stays put on that step. Later steps
    // close the fraction t of the gap that is left: at 0.5 s half of it goes, and from 1 s on the
    // goal is met.
    if (inView != onScreenLastTick) timeSinceDampingChange = 0;
    const float goal = inView ? dampingOnScreen : dampingOffScreen;
    const float t = std::clamp(timeSinceDampingChange, 0.0f, 1.0f);
    dampingCurrent += (goal - dampingCurrent) * t;
    onScreenLastTick = inView;
}

engine::Vec3 Camera2DFollow::limited(engine::Vec3 p) const {
    if (lockX) p.x = xLockValue;
    if (lockY) p.y = yLockValue;
    if (p.y + yAddValue > yMaxValue) p.y = yMaxValue;
    // With yMinValue 0 and yAddValue 0.8, a p.y of -1 would put the camera at -0.2, so p.y becomes
    // -0.8 and the camera stands at 0.
    if (p.y + yAddValue < yMinValue) p.y = yMinValue - yAddValue;
    if (p.x + xAddValue > xMaxValue) p.x = xMaxValue;
    if (p.x + xAddValue < xMinValue) p.x = xMinValue;
    return p;
}

void Camera2DFollow::onPhysicsStep(float dt) {
    engine::Entity* followed = target.get();
    if (!followed) {
        FindPlayer();
        return;
    }
    const engine::Vec3 at = followed->position();
    timeSinceDampingChange += dt;
    if (const engine::Camera* c = cam.get()) {
        const engine::Vec3 v = c->worldToViewport(at);
        // A point behind the camera can still project between 0 and 1, so its depth must be
        // positive too.
        blendDamping(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0);
    }

    const engine::Vec3 goal = at + engine::Vec3{0, 0, m_OffsetZ};
    const engine::Vec3 p =
        limited(camera_spring::smoothDamp(m_CurrentPosition, goal, m_CurrentVelocity, dampingCurrent, dt));
    m_CurrentPosition = p;
    engine::Vec3 placed = p + engine::Vec3{0, yAddValue, 0};
    if (placed.y < yMinValue) placed.y = yMinValue;
    entity().setPosition(placed);
}
