#pragma once
// Plain values out of JSON, as scene data writes them. Each returns nothing
// when the value has the wrong shape; the caller says what was expected.
#include <optional>
#include <string>

#include "platform/data/Json.hpp"
#include "platform/math/Math.hpp"

namespace engine {

std::optional<int> intOf(const Json& v);      // whole numbers only (2.0 is fine, 2.5 is not)
std::optional<float> floatOf(const Json& v);  // any number in float range
std::optional<Vec2> vec2Of(const Json& v);    // [x, y]
std::optional<Vec3> vec3Of(const Json& v);    // [x, y, z] or [x, y] with z = 0
std::optional<Color> colorOf(const Json& v);  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1

// A short rendering of a value for "got ..." in messages.
std::string describeJson(const Json& v);

}  // namespace engine
