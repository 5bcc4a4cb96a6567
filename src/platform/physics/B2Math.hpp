#pragma once
// Private to the physics layer: conversions between the engine's plain types
// and Box2D's. The engine speaks degrees; Box2D speaks radians.
#include <box2d/box2d.h>

#include "platform/math/Math.hpp"

namespace engine::detail {

inline constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline float toRadians(float degrees) { return degrees * kRadiansPerDegree; }
inline float toDegrees(float radians) { return radians / kRadiansPerDegree; }

}  // namespace engine::detail
