/*
 * Turns a string and a style into quads at the output's own pixel size. The draw call picks a font
 * size, gets a layout from the cache, uploads the atlas, then emits effect copies, the text itself
 * and inline coins, in that order. Layouts are measured in font pixels with y downward, while
 * drawing units have y upward, so positions are scaled by the list's pixel size and their y
 * subtracted. The cache and its scratch key are shared by all draws, and the frame counter stamps
 * each use. References into the cache hold until endFrame, which is the one place that erases
 * entries.
 */
#include "platform/ui/TextRenderer.hpp"

#include <cmath>
#include <algorithm>

#include "platform/render/ColorMath.hpp"
#include "platform/ui/CoinIcon.hpp"

namespace engine {

namespace {

// A layout unused for this many frames goes; a text shown again is laid out anew.
constexpr uint64_t kKeepFrames = 300;
// Above this count endFrame sweeps on every frame and keeps far less.
constexpr size_t kMaxLayouts = 4096;

float snap(float v, float unit) { return std::round(v / unit) * unit; }

// Two decimals are kept, so 1.5 becomes "150/". The slash keeps neighbouring numbers apart:
// without it 12 then 3 would read the same as 1 then 23.
void appendNumber(std::string& key, float v) {
    key += std::to_string(std::lround(v * 100.0f));
    key += '/';
}

// A tagged colour replaces the base colour but still takes its alpha, so tagged words fade with
// the rest: alpha 1 over a base of 0.5 gives 0.5.
Color glyphColor(const std::optional<Color>& tagged, Color base) {
    if (!tagged) return base;
    return {tagged->r, tagged->g, tagged->b, tagged->a * base.a};
}

}  // namespace

void TextRenderer::draw(DrawList& list, TextureCache& textures, std::string_view text, const TextStyle& style,
                        const Rect& box, float unitScale, Color tint) {
    if (text.empty()) return;
    const float unit = list.pixelSize();
    // Font size 24 at a unitScale of 1.5 with a pixel size of 0.5 gives 72 font pixels.
    auto pixels = static_cast<int>(std::lround(style.fontSize * unitScale / unit));
    if (pixels < 1) return;
    const FontStyle face = style.bold ? FontStyle::Bold : FontStyle::Regular;
    const bool fit = style.minFontSize > 0;
    TextBoxOptions options{box.w / unit, box.h / unit, style.align, style.verticalAlign, style.wrap && !fit,
                           style.lineSpacing};
    if (fit) {
        // Glyphs do not scale quite evenly with the size, so the first guess
        // may need a pixel or two less. The sizes tried are measured by the
        // font alone; only the one drawn is packed into an atlas.
        GlyphMetrics* measured = fonts_.metrics(face, pixels);
        if (!measured) return;
        const float width = layoutFor(text, style, options, *measured).width;
        if (width > options.width) {
            const auto smallest = std::max(1, static_cast<int>(std::lround(style.minFontSize * unitScale / unit)));
            // Scales the size by the overshoot: 40 pixels with a width of 400 in a box of 300
            // starts at 30. The loop then tries 30, 29 and 28 at most.
            int size = std::max(smallest, static_cast<int>(std::floor(static_cast<float>(pixels) * options.width / width)));
            for (int tries = 0; size < pixels && tries < 3; ++tries, --size) {
                GlyphMetrics* smaller = fonts_.metrics(face, size);
                if (!smaller) break;
                // Taken before the fit is tested, so the last size measured is the one drawn even
                // if it is still too wide.
                pixels = size;
                if (layoutFor(text, style, options, *smaller).width <= options.width || size <= smallest) break;
            }
        }
    }
    GlyphAtlas* atlas = fonts_.atlas(face, pixels);
    if (!atlas) return;
    // The cached layouts from the fitting above belong to other metrics objects unless the library
    // returns the same one, so the layout is asked for again with the atlas that will be drawn.
    const TextLayout* layout = &layoutFor(text, style, options, *atlas);
    const TextureId texture = atlas->upload(textures);
    // Starting on a whole output pixel keeps the glyph texels lined up with the screen's pixels.
    const Vec2 origin{snap(box.x, unit), snap(box.top(), unit)};
    const Color base = multiply(style.color, tint);

    if (style.effect != TextEffect::None) {
        const Color edge = withAlpha(style.effectColor, style.effectColor.a * base.a);
        // At least one output pixel, so the effect does not vanish at small scales.
        const float d = std::max(style.effectDistance * unitScale, unit);
        if (style.effect == TextEffect::Shadow) {
            drawGlyphs(list, *atlas, texture, *layout, origin + Vec2{d, -d}, base, edge);
        } else {
            const Vec2 around[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d, d}, {d, -d}, {-d, d}, {-d, -d}};
            // Each copy moves three quarters of the distance on each axis: with d = 2, 1.5
            // sideways, and about 2.1 along a diagonal.
            for (Vec2 o : around) drawGlyphs(list, *atlas, texture, *layout, origin + o * 0.75f, base, edge);
        }
    }
    // Drawn after the effect copies so that the text covers them.
    drawGlyphs(list, *atlas, texture, *layout, origin, base, std::nullopt);
    for (const TextLayout::Sprite& s : layout->sprites) {
        if (s.index != 0) continue;  // the coin is the only inline sprite there is
        coin_.draw(list, textures, origin + Vec2{s.centre.x * unit, -s.centre.y * unit}, s.size * unit, base.a);
    }
}

void TextRenderer::drawGlyphs(DrawList& list, GlyphAtlas& atlas, TextureId texture, const TextLayout& layout,
                              Vec2 origin, Color base, const std::optional<Color>& effect) {
    const float unit = list.pixelSize();
    const auto aw = static_cast<float>(atlas.image().width());
    const auto ah = static_cast<float>(atlas.image().height());
    for (const TextLayout::Glyph& g : layout.glyphs) {
        const GlyphAtlas::Cell& c = atlas.cell(g.ch);
        if (!c.ink) continue;
        // With origin x 10, pen 4, left -1 and unit 0.5 the quad starts at 11.5. Cell sizes are
        // scaled by the same unit, so one atlas texel covers one output pixel.
        const float x0 = origin.x + (g.pen.x + static_cast<float>(c.left)) * unit;
        const float y1 = origin.y - g.pen.y * unit;
        const float x1 = x0 + static_cast<float>(c.w) * unit;
        const float y0 = y1 - static_cast<float>(c.h) * unit;
        const UvRect uv{static_cast<float>(c.x) / aw, static_cast<float>(c.y) / ah, static_cast<float>(c.x + c.w) / aw,
                        static_cast<float>(c.y + c.h) / ah};
        const Color color = effect ? *effect : glyphColor(g.color, base);
        list.texturedQuad({Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}, texture, color, uv);
    }
}

const TextLayout& TextRenderer::layoutFor(std::string_view text, const TextStyle& style, const TextBoxOptions& box,
                                          GlyphMetrics& metrics) {
    key_.clear();
    key_ += text;
    key_ += '\x1f';
    // The address stands for the face and size, which appear nowhere else in the key. Colours are
    // left out because they are applied while drawing, so a fading text reuses its layout.
    key_ += std::to_string(reinterpret_cast<uintptr_t>(&metrics));
    key_ += '/';
    appendNumber(key_, box.width);
    appendNumber(key_, box.height);
    appendNumber(key_, box.lineSpacing);
    key_ += static_cast<char>('0' + static_cast<int>(box.align));
    key_ += static_cast<char>('0' + static_cast<int>(box.verticalAlign));
    key_ += box.wrap ? 'w' : '-';
    key_ += style.richText ? 'r' : '-';
    auto it = layouts_.find(key_);
    if (it == layouts_.end()) {
        const auto runs = style.richText ? parseRichText(text) : plainTextRuns(text);
        // Adding to an unordered_map does not move its other entries, so references returned
        // earlier stay valid.
        it = layouts_.emplace(key_, Cached{layoutText(runs, metrics, box), 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.layout;
}

void TextRenderer::endFrame() {
    ++frame_;
    const bool sweep = frame_ % kKeepFrames == 0 || layouts_.size() > kMaxLayouts;
    if (!sweep) return;
    // The counter has already moved on, so frame_ - 1 is the frame just drawn: over the limit,
    // only layouts used in it survive. Otherwise the sweep at frame 600 drops those last used
    // before 300, and the one at 300 drops nothing.
    const uint64_t keepFrom = layouts_.size() > kMaxLayouts ? frame_ - 1 : (frame_ > kKeepFrames ? frame_ - kKeepFrames : 0);
    std::erase_if(layouts_, [&](const auto& entry) { return entry.second.lastUsed < keepFrom; });
}

}  // namespace engine
