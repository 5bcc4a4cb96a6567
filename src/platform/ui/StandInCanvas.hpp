#pragma once
// Drawing for the stand-in screens: shapes and text given in canvas units,
// landing on the screen where the fitted portrait canvas puts them, and a
// cover over the whole screen (the letterbox bars too).
#include <string_view>

#include "platform/math/Rect.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/StandInScreen.hpp"

namespace engine {

class TextRenderer;

class StandInCanvas {
public:
    StandInCanvas(DrawList& list, TextureCache& textures, TextRenderer& text, Vec2 area);

    // Canvas units to the drawing's units.
    Vec2 at(Vec2 p) const { return fit_.toScreen(p); }
    Rect at(const Rect& r) const { return fit_.toScreen(r); }
    float units(float canvasUnits) const { return canvasUnits * fit_.scale; }
    DrawList& list() { return list_; }

    void cover(Color color);
    void roundedRect(const Rect& r, float radius, Color color);
    // Plain text (no tags), centred in the box, wrapped at its width.
    void text(std::string_view text, const Rect& box, float fontSize, Color color, bool bold = false);
    void button(const StandInButton& button, bool pressed);

private:
    DrawList& list_;
    TextureCache& textures_;
    TextRenderer& text_;
    Vec2 area_;
    CanvasFit fit_;
};

}  // namespace engine
