#pragma once
// A picture or a plain shape in the element's rectangle: a panel, an icon, a
// bar that fills, a countdown that sweeps round. Presses on it do not reach
// the game unless raycastTarget is off.
//
// Scene data:
//   sprite         a texture name (a procedural texture such as "stone", or an
//                  image another part of the engine added); "" draws the colour alone
//   shape          "rect", "roundedRect" or "circle" (an ellipse in the rectangle) ("rect")
//   cornerRadius   of a rounded rectangle, canvas units (12)
//   color          multiplies the sprite (white)
//   fillMethod     "none", "horizontal", "vertical" or "radial" ("none")
//   fillAmount     0..1 of the image shown by the fill (1)
//   fillOrigin     where the fill starts: horizontal 0 left, 1 right; vertical
//                  0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left (0)
//   fillClockwise  the sense of a radial fill (true)
//   raycastTarget  (true)
#include <string>
#include <vector>

#include "platform/ui/UiElement.hpp"

namespace engine {

class UiImage : public UiElement {
public:
    enum class Shape { Rect, RoundedRect, Circle };
    enum class FillMethod { None, Horizontal, Vertical, Radial };

    std::string sprite;
    Shape shape = Shape::Rect;
    float cornerRadius = 12;
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    static void fields(Fields<UiImage>& f);

    void draw(UiDrawContext& ctx, const UiBox& box) override;

    // The outline that shows, in screen pixels before the element's turn.
    void visibleOutline(const UiBox& box, float pixelSize, std::vector<Vec2>& out) const;

private:
    void outline(const UiBox& box, float pixelSize, std::vector<Vec2>& out) const;
};

}  // namespace engine
