/*
 * Translates input event kinds to names and back through one shared table, so that the two
 * directions agree.
 */
#include "platform/input/InputEvent.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {
using K = InputEvent::Kind;
// The count is written out, so a new kind needs a row and a larger count; without a row it would
// be saved as "unknown", which parsing refuses.
constexpr std::array<std::pair<K, const char*>, 14> kNames{{
    {K::TouchBegin, "touchBegin"}, {K::TouchMove, "touchMove"}, {K::TouchEnd, "touchEnd"},
    {K::TouchCancel, "touchCancel"}, {K::ButtonPress, "buttonPress"}, {K::ButtonRelease, "buttonRelease"},
    {K::Axis, "axis"}, {K::KeyPress, "keyPress"}, {K::KeyRelease, "keyRelease"},
    {K::PointerPress, "pointerPress"}, {K::PointerRelease, "pointerRelease"}, {K::PointerMove, "pointerMove"},
    {K::Tilt, "tilt"}, {K::ScreenSize, "screenSize"},
}};
}  // namespace

const char* inputEventName(InputEvent::Kind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "unknown";
}

// Matches the exact spelling; an unknown name leaves `out` untouched.
bool inputEventKind(const std::string& name, InputEvent::Kind& out) {
    for (const auto& [k, n] : kNames)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

}  // namespace engine
