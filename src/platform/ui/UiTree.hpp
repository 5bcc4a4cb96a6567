#pragma once
// Layout of the interface tree: where each entity below a canvas lands, in
// canvas units and on the screen, and the walk that visits a canvas's
// entities in drawing order (a parent before its children, earlier siblings
// first), skipping inactive ones. Drawing walks forward; finding what lies
// under a finger takes the last hit of the same order.
#include <optional>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/math/Rect.hpp"
#include "platform/ui/Canvas.hpp"

namespace engine {

class Entity;
class Scene;

// An entity's own space to canvas units: canvas = origin + scale * local.
struct UiFrame {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    Vec2 map(Vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
    Rect map(const Rect& r) const;
};

// One entity's layout: its rectangle and pivot in its own space.
struct UiNode {
    Rect rect;
    Vec2 pivot;
    UiFrame frame;
    float rotation = 0;  // the entity's own turn about z, degrees
};

// An element's place on the screen, as drawing and pressing use it.
struct UiBox {
    Rect rect;           // screen pixels, before the turn
    Vec2 pivot;          // screen pixels
    float rotation = 0;  // degrees counter-clockwise about the pivot
    float unitScale = 1; // screen pixels per canvas unit here (font sizes, radii)
};

UiNode canvasNode(const Canvas& canvas);
UiNode childNode(const UiNode& parent, const Entity& child);
UiBox screenBoxOf(const UiNode& node, const CanvasFit& fit);

// The outermost canvas on or above the entity, or nullptr.
Canvas* rootCanvasOf(const Entity& entity);
// Where an entity is on the screen now; nothing when no canvas holds it.
std::optional<UiBox> screenBoxOf(const Entity& entity, Vec2 screenSize);

// The root canvases of the scene (active ones), the one drawn first first.
std::vector<Canvas*> canvasesInDrawOrder(const Scene& scene);

class UiVisitor {
public:
    virtual ~UiVisitor() = default;
    // False skips the entity's children.
    virtual bool enter(Entity& entity, const UiBox& box) = 0;
    virtual void leave(Entity& /*entity*/) {}
};

void walkCanvas(Canvas& canvas, Vec2 screenSize, UiVisitor& visitor);

}  // namespace engine
