/*
 * Maps an animator rule's scene data to its members and settles which play mode a rule runs with.
 */
#include "platform/render/AnimatorRule.hpp"

namespace engine {

AnimatorRule::Play AnimatorRule::effectivePlay() const {
    if (play != Play::automatic) return play;
    // This default is what sets flash and color apart: both blend toward a colour, but flash
    // pulses while color holds.
    return tween == Tween::scalePulse || tween == Tween::flash ? Play::pulse : Play::hold;
}

void AnimatorRule::fields(Fields<AnimatorRule>& f) {
    f.field("when", &AnimatorRule::when);
    // Enum fields list the words accepted in scene data beside their values, so a new enumerator
    // needs an entry here to be usable from there.
    f.field("kind", &AnimatorRule::kind,
            {{"bool", static_cast<int>(Kind::boolean)}, {"int", static_cast<int>(Kind::integer)},
             {"trigger", static_cast<int>(Kind::trigger)}});
    f.field("is", &AnimatorRule::is);
    f.field("equals", &AnimatorRule::equals);
    f.field("tween", &AnimatorRule::tween,
            {{"scalePulse", static_cast<int>(Tween::scalePulse)}, {"flash", static_cast<int>(Tween::flash)},
             {"rotation", static_cast<int>(Tween::rotation)}, {"visibility", static_cast<int>(Tween::visibility)},
             {"color", static_cast<int>(Tween::color)}, {"offset", static_cast<int>(Tween::offset)}});
    f.field("target", &AnimatorRule::target);
    f.field("duration", &AnimatorRule::duration);
    f.field("amount", &AnimatorRule::amount);
    f.field("offset", &AnimatorRule::offset);
    f.field("color", &AnimatorRule::color);
    f.field("visible", &AnimatorRule::visible);
    // There is no word for `automatic`; it is the member's initial value, which effectivePlay
    // resolves.
    f.field("play", &AnimatorRule::play,
            {{"hold", static_cast<int>(Play::hold)}, {"pulse", static_cast<int>(Play::pulse)},
             {"loop", static_cast<int>(Play::loop)}});
}

}  // namespace engine
