#pragma once
// Places the glyphs of a text in a box, in font pixels with the origin at the
// box's top-left and y downward (as a page reads). Lines break at "\n" and,
// when wrapping, between words; a word longer than the box keeps its own line
// and overflows it. Spaces at a wrap are dropped.
#include <optional>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/ui/GlyphMetrics.hpp"
#include "platform/ui/RichText.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextBoxOptions {
    float width = 0;   // font pixels
    float height = 0;  // font pixels
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1;  // times the font's line skip
};

struct TextLayout {
    struct Glyph {
        char32_t ch = 0;
        Vec2 pen;  // x at the pen, y at the line's top
        int line = 0;
        std::optional<Color> color;
    };
    struct Sprite {
        int index = 0;
        Vec2 centre;
        float size = 0;  // diameter
        int line = 0;
        std::optional<Color> color;
    };
    std::vector<Glyph> glyphs;  // spaces are left out: they draw nothing
    std::vector<Sprite> sprites;
    int lineCount = 0;
    float width = 0;  // of the widest line
};

TextLayout layoutText(const std::vector<TextRun>& runs, GlyphMetrics& font, const TextBoxOptions& box);

// An inline sprite's diameter and the room it takes on the line, for a font.
float inlineSpriteSize(const GlyphMetrics& font);
float inlineSpriteAdvance(const GlyphMetrics& font);

}  // namespace engine
