#pragma once
// How a piece of interface text looks. Sizes are in canvas units.
#include "platform/math/Math.hpp"
#include "platform/ui/TextLayout.hpp"

namespace engine {

// A dark edge that keeps text readable over the busy world behind it.
enum class TextEffect { None, Outline, Shadow };

struct TextStyle {
    float fontSize = 24;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    Color color{1, 1, 1, 1};
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 0.75f};
    float effectDistance = 1.5f;  // canvas units
    // Above 0: lines break only at "\n", and a line wider than the box
    // shrinks the text to fit, down to this size at the least.
    float minFontSize = 0;
};

}  // namespace engine
