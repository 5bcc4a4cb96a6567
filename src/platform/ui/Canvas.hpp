#pragma once
// The root of a tree of interface entities: a fixed logical canvas (the
// portrait 450 x 800 of the game's window unless scene data says otherwise)
// fitted into the screen the way the window letterboxes the game: the
// largest uniform scale that fits, centred.
//
// Everything below the canvas entity is laid out in canvas units and drawn
// in hierarchy order (a parent before its children, later siblings on top).
// Several canvases draw by `sortOrder` (higher on top), then in creation order.
//
// Scene data:
//   size       the logical canvas in canvas units ([450, 800])
//   sortOrder  among canvases, higher draws later and is hit first (0)
#include "platform/math/Rect.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

// Canvas units to screen pixels (both with the origin bottom-left).
struct CanvasFit {
    float scale = 1;  // screen pixels per canvas unit
    Vec2 offset;      // where the canvas's origin lands on the screen

    static CanvasFit of(Vec2 canvasSize, Vec2 screenSize);
    Vec2 toScreen(Vec2 canvasPoint) const { return offset + canvasPoint * scale; }
    Vec2 toCanvas(Vec2 screenPoint) const { return (screenPoint - offset) / scale; }
    Rect toScreen(const Rect& r) const { return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale}; }
};

class Canvas : public Component {
public:
    Vec2 size{450, 800};
    int sortOrder = 0;

    static void fields(Fields<Canvas>& f) {
        f.field("size", &Canvas::size);
        f.field("sortOrder", &Canvas::sortOrder);
    }

    CanvasFit fitTo(Vec2 screenSize) const { return CanvasFit::of(size, screenSize); }
};

}  // namespace engine
