#include "platform/ui/StandInCanvas.hpp"

#include "platform/render/ColorMath.hpp"
#include "platform/ui/TextRenderer.hpp"

namespace engine {

namespace {

constexpr float kButtonRadius = 16;
constexpr float kButtonDepth = 5;  // the darker edge under the face, canvas units
constexpr float kButtonFont = 28;
constexpr Color kButtonText{1, 1, 1, 1};

}  // namespace

StandInCanvas::StandInCanvas(DrawList& list, TextureCache& textures, TextRenderer& text, Vec2 area)
    : list_(list), textures_(textures), text_(text), area_(area), fit_(CanvasFit::of(StandInScreen::kCanvas, area)) {}

void StandInCanvas::cover(Color color) { list_.fillRect({0, 0, area_.x, area_.y}, color); }

void StandInCanvas::roundedRect(const Rect& r, float radius, Color color) {
    list_.fillRoundedRect(at(r), units(radius), color);
}

void StandInCanvas::text(std::string_view text, const Rect& box, float fontSize, Color color, bool bold) {
    TextStyle style;
    style.fontSize = fontSize;
    style.bold = bold;
    style.richText = false;  // names come from the game and the store, not from markup
    style.color = color;
    text_.draw(list_, textures_, text, style, at(box), fit_.scale);
}

// A raised face on a darker edge; held down, the face sinks onto the edge.
void StandInCanvas::button(const StandInButton& b, bool pressed) {
    const Rect edge{b.rect.x, b.rect.y - kButtonDepth, b.rect.w, b.rect.h};
    const Rect face = pressed ? Rect{b.rect.x, b.rect.y - kButtonDepth * 0.6f, b.rect.w, b.rect.h} : b.rect;
    roundedRect(edge, kButtonRadius, shade(b.face, 0.55f));
    roundedRect(face, kButtonRadius, pressed ? shade(b.face, 0.82f) : b.face);
    text(b.label, face, kButtonFont, kButtonText, true);
}

}  // namespace engine
