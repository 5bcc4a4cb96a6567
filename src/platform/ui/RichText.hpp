#pragma once
// Labels may carry a few markup tags:
//   <sprite=0>               the coin icon, inline, as tall as the text
//   <color=#rrggbb>...</color>   (also #rrggbbaa, quoted values, or a few
//                               names: white, black, red, green, blue, yellow,
//                               orange, grey); colours nest
// Anything else in angle brackets is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.hpp"

namespace engine {

struct TextRun {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;            // UTF-8 (Text runs)
    int sprite = 0;              // the sprite's index (Sprite runs)
    std::optional<Color> color;  // from a colour tag; none: the label's own colour

    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> parseRichText(std::string_view source);
// The whole text as one run, tags and all.
std::vector<TextRun> plainTextRuns(std::string_view source);

}  // namespace engine
