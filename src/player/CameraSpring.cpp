#include "player/CameraSpring.hpp"

#include <algorithm>

namespace camera_spring {

namespace {
// A smoothing time of 0 would divide by 0; this is as good as instant.
constexpr float kShortestSmoothTime = 0.0001f;
}  // namespace

engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity, float smoothTime,
                        float dt) {
    const float omega = 2.0f / std::max(kShortestSmoothTime, smoothTime);
    const float x = omega * dt;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - goal;
    const engine::Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * k;
    engine::Vec3 p = goal + (change + temp) * k;
    // Past the goal: stop on it rather than swing back.
    const engine::Vec3 toGoal = goal - current;
    const engine::Vec3 beyond = p - goal;
    if (toGoal.x * beyond.x + toGoal.y * beyond.y + toGoal.z * beyond.z > 0) {
        p = goal;
        velocity = {0, 0, 0};
    }
    return p;
}

}  // namespace camera_spring
