#pragma once
// Draws interface text: lays it out with the font at the output's pixel size
// (so it is sharp however the window is scaled), keeps the layout for as long
// as the same text is shown, and emits one quad per glyph over the font's
// atlas texture. The inline coin is a painted picture of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/Rect.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/ui/CoinIcon.hpp"
#include "platform/ui/FontLibrary.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/TextStyle.hpp"

namespace engine {

class TextRenderer {
public:
    explicit TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}

    // `box` is in drawing units (the list's canvas pixels); `unitScale` is
    // drawing units per canvas unit, which font sizes are given in.
    void draw(DrawList& list, TextureCache& textures, std::string_view text, const TextStyle& style, const Rect& box,
              float unitScale, Color tint = {1, 1, 1, 1});

    // Forgets layouts that no text has used for a while; once a frame.
    void endFrame();
    size_t cachedLayouts() const { return layouts_.size(); }

private:
    struct Cached {
        TextLayout layout;
        uint64_t lastUsed = 0;
    };
    const TextLayout& layoutFor(std::string_view text, const TextStyle& style, const TextBoxOptions& box,
                                GlyphMetrics& metrics);
    void drawGlyphs(DrawList& list, GlyphAtlas& atlas, TextureId texture, const TextLayout& layout, Vec2 origin,
                    Color base, const std::optional<Color>& effect);

    FontLibrary& fonts_;
    CoinIcon coin_;
    std::unordered_map<std::string, Cached> layouts_;
    std::string key_;
    uint64_t frame_ = 0;
};

}  // namespace engine
