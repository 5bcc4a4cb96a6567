#pragma once
// Where an interface entity sits inside its parent's rectangle.
//
// The anchors are fractions of the parent rectangle: equal anchors pin the
// element to one point of it, different ones stretch it with the parent.
// The element's size is the anchored span plus `size` (so with a point
// anchor, `size` is simply its size). Its pivot - a fraction of its own
// rectangle - is placed at the anchor point plus the entity's local position
// (x, y in canvas units), so moving the entity moves the element.
// The entity's local scale scales the element and its children about the
// pivot; its rotation about z turns what it draws (not its children's
// layout or where it can be pressed).
//
// An entity below a canvas without a UiRect fills its parent's rectangle.
//
// Scene data:
//   anchorMin, anchorMax   fractions of the parent rectangle ([0.5, 0.5] each)
//   pivot                  fraction of the element's own rectangle ([0.5, 0.5])
//   size                   canvas units added to the anchored span ([100, 100])
#include "platform/math/Rect.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};

    static void fields(Fields<UiRect>& f) {
        f.field("anchorMin", &UiRect::anchorMin);
        f.field("anchorMax", &UiRect::anchorMax);
        f.field("pivot", &UiRect::pivot);
        f.field("size", &UiRect::size);
    }

    // The element's rectangle for a parent rectangle and a position offset.
    Rect place(const Rect& parent, Vec2 offset) const;
    // Pins to one point of the parent: both anchors there.
    void setAnchors(Vec2 point) { anchorMin = anchorMax = point; }
    // Fills the parent (with `inset` canvas units kept free on every side).
    void stretch(float inset = 0);
};

}  // namespace engine
