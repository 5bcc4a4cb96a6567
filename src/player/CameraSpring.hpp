#pragma once
// The follow camera's spring: a critically damped approach toward a goal,
// with no speed limit, that never overshoots.
#include "platform/math/Math.hpp"

namespace camera_spring {

// Moves `current` toward `goal` over roughly `smoothTime` seconds, one step
// of `dt` seconds; `velocity` carries the spring's state between steps.
engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity, float smoothTime, float dt);

}  // namespace camera_spring
