/*
 * Computes where interface entities land and walks them in drawing order. Layout runs from the top
 * down: canvasNode starts it, childNode derives each node from its parent's, and screenBoxOf turns
 * a node into pixels through the canvas fit. The recursive walk and the lookup of a single entity
 * share these steps, so both give the same box. The lookup does not check whether the entity is
 * shown or hidden; the walk does.
 */
#include "platform/ui/UiTree.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/OverlayMap.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiRoles.hpp"

namespace engine {

namespace {

bool shown(const Entity& e) { return e.alive() && e.activeInHierarchy(); }

// A canvas below another one is left out because the outer canvas's walk already reaches it as an
// ordinary entity; listing it too would visit it twice.
bool isRootCanvas(const Canvas& c) {
    if (!c.isActiveAndEnabled()) return false;
    for (const Entity* up = c.entity().parent(); up; up = up->parent())
        if (up->get<Canvas>()) return false;
    return true;
}

// An animator's "visibility" rule hides an interface entity the way it
// hides a shape in the world: neither it nor anything below it is drawn,
// and none of it catches a press.
bool hiddenBy(const OverlayMap& overlays, const Entity& e) {
    const Overlay* o = overlays.find(e);
    return o && o->hidden;
}

// When enter returns false, leave is skipped along with the children, so a visitor must not leave
// state pushed in that case. The caller has already checked that this entity is visible.
void walk(Entity& entity, const UiNode& node, const CanvasFit& fit, UiVisitor& visitor, const OverlayMap& overlays) {
    if (!visitor.enter(entity, screenBoxOf(node, fit))) return;
    for (Entity* child : entity.children())
        if (shown(*child) && !hiddenBy(overlays, *child)) walk(*child, childNode(node, *child), fit, visitor, overlays);
    visitor.leave(entity);
}

}  // namespace

Rect UiFrame::map(const Rect& r) const {
    const Vec2 a = map(Vec2{r.x, r.y});
    const Vec2 b = map(Vec2{r.right(), r.top()});
    // A negative scale swaps the corners: with scale -1, x from 10 to 30 maps to -10 and -30,
    // giving x = -30 and width 20.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

UiNode canvasNode(const Canvas& canvas) {
    UiNode node;
    node.rect = {0, 0, canvas.size.x, canvas.size.y};
    node.pivot = node.rect.center();
    return node;
}

UiNode childNode(const UiNode& parent, const Entity& child) {
    const UiRect* layout = uiRectOf(child);
    UiNode node;
    if (layout) {
        node.rect = layout->place(parent.rect, child.localPosition().xy());
        node.pivot = {node.rect.x + layout->pivot.x * node.rect.w, node.rect.y + layout->pivot.y * node.rect.h};
    } else {
        // Without a layout rectangle the local position is ignored; scale and rotation still
        // count.
        node.rect = parent.rect;
        node.pivot = parent.rect.center();
    }
    // The scale about the pivot, folded into the frame so children scale too.
    const Vec2 s = child.localScale().xy();
    // This origin keeps the pivot still: with pivot 100 and scale 0.5 it is 50, so 100 maps to 50
    // + 50 = 100 and 120 to 110. Mapping it through the parent's frame then chains the two.
    const Vec2 kept{node.pivot.x * (1 - s.x), node.pivot.y * (1 - s.y)};
    node.frame.origin = parent.frame.map(kept);
    node.frame.scale = {parent.frame.scale.x * s.x, parent.frame.scale.y * s.y};
    node.rotation = child.localEulerAngles().z;
    return node;
}

UiBox screenBoxOf(const UiNode& node, const CanvasFit& fit) {
    UiBox box;
    box.rect = fit.toScreen(node.frame.map(node.rect));
    box.pivot = fit.toScreen(node.frame.map(node.pivot));
    box.rotation = node.rotation;
    // Taken from the vertical scale alone, and made positive so that a mirrored element keeps a
    // usable font size.
    box.unitScale = fit.scale * std::fabs(node.frame.scale.y);
    return box;
}

Canvas* rootCanvasOf(const Entity& entity) {
    Canvas* found = nullptr;
    // Doesn't stop at the first canvas: each one higher up replaces it, which leaves the
    // outermost.
    for (const Entity* e = &entity; e; e = e->parent())
        if (auto* c = e->get<Canvas>()) found = c;
    return found;
}

std::optional<UiBox> screenBoxOf(const Entity& entity, Vec2 screenSize) {
    Canvas* canvas = rootCanvasOf(entity);
    if (!canvas) return std::nullopt;
    // Gathered upwards and applied in reverse, since each node needs its parent's. For the
    // canvas's own entity the path is empty and the box is the whole canvas.
    std::vector<const Entity*> path;
    for (const Entity* e = &entity; e != &canvas->entity(); e = e->parent()) path.push_back(e);
    UiNode node = canvasNode(*canvas);
    for (auto it = path.rbegin(); it != path.rend(); ++it) node = childNode(node, **it);
    return screenBoxOf(node, canvas->fitTo(screenSize));
}

std::vector<Canvas*> canvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.findObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !isRootCanvas(*c); });
    // The sort is stable, so canvases with equal sortOrder keep the order in which the scene
    // returned them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

void walkCanvas(Canvas& canvas, Vec2 screenSize, UiVisitor& visitor) {
    if (!canvas.isActiveAndEnabled()) return;
    OverlayMap overlays;
    // Collected once per walk and passed down, so each entity costs only a lookup.
    overlays.collect(canvas.entity().scene());
    if (hiddenBy(overlays, canvas.entity())) return;
    walk(canvas.entity(), canvasNode(canvas), canvas.fitTo(screenSize), visitor, overlays);
}

}  // namespace engine
