#pragma once
// What text layout needs to know of a font, in pixels. The glyph atlas
// answers from the real font; tests may answer with fixed numbers.

namespace engine {

class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(char32_t ch) = 0;
    virtual float kerning(char32_t previous, char32_t ch) = 0;
    virtual float lineHeight() const = 0;  // one line's cell, top to bottom
    virtual float lineSkip() const = 0;    // baseline to baseline
    virtual float ascent() const = 0;      // line top to baseline
};

}  // namespace engine
