#pragma once
// One line of an animator's scene data: when a parameter says so, play a
// tween on the animator's entity or a child of it.
//
//   { "when": "isRunning", "tween": "scalePulse", "amount": 0.08, "duration": 0.4 }
//   { "when": "hit", "kind": "trigger", "tween": "flash", "color": "#ffffff" }
//   { "when": "upgrade", "kind": "int", "equals": 3, "tween": "rotation", "amount": 144 }
//   { "when": "paused", "tween": "visibility", "target": "Sign/Text" }
//
// Fields:
//   when      the parameter's name
//   kind      "bool" (default), "int" or "trigger"
//   is        a bool rule is on while the parameter equals this (true)
//   equals    an int rule is on while the parameter equals this (1)
//   tween     "scalePulse", "flash", "rotation", "visibility", "color" or "offset"
//   target    a child path below the animator's entity ("": the entity itself)
//   duration  seconds for one pulse, or to go to the end state (0.25)
//   amount    scalePulse: scale added at the peak (0.15 = 15 %); rotation: degrees (0.15)
//   offset    offset: the displacement at the end state, world units ([0, 0])
//   color     flash and color: the colour drawn toward (white)
//   visible   visibility: shown only while the rule is on (true) or only while off (false)
//   play      how the rule's strength moves (each tween has a natural default):
//             "hold"  rises to full while on, falls back while off (rotation, color, offset, visibility)
//             "pulse" a rise and fall in `duration`, repeated while on (scalePulse, flash)
//             "loop"  rises and jumps back, over and over, while on (a spin: rotation by 360)
// A trigger plays its rule once (a hold goes there and back) and is used up.
#include <string>

#include "platform/math/Math.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

struct AnimatorRule {
    enum class Kind { boolean, integer, trigger };
    enum class Tween { scalePulse, flash, rotation, visibility, color, offset };
    enum class Play { automatic, hold, pulse, loop };

    std::string when;
    Kind kind = Kind::boolean;
    bool is = true;
    int equals = 1;
    Tween tween = Tween::scalePulse;
    std::string target;
    float duration = 0.25f;
    float amount = 0.15f;
    Vec2 offset{0, 0};
    Color color{1, 1, 1, 1};
    bool visible = true;
    Play play = Play::automatic;

    // `play`, with "automatic" replaced by the tween's own default.
    Play effectivePlay() const;

    static void fields(Fields<AnimatorRule>& f);
};

}  // namespace engine
