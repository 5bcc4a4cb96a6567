/*
 * Finds the element under a point and the one that should take a press there. The canvases are
 * walked in drawing order and each hit replaces the one before, so the topmost remains. The search
 * for a receiver then climbs from that element only: a panel on top with no taker above it blocks
 * a button underneath.
 */
#include "platform/ui/UiRaycast.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiRoles.hpp"

namespace engine {

namespace {

// Walks in drawing order and keeps the last hit: the one drawn on top.
class HitFinder final : public UiVisitor {
public:
    explicit HitFinder(Vec2 point) : point_(point) {}
    bool enter(Entity& entity, const UiBox& box) override {
        forEachElement(entity, [&](UiElement& e) {
            if (e.raycastTarget && e.contains(box, point_)) hit_ = UiHit{&e, box};
        });
        return true;
    }
    const std::optional<UiHit>& hit() const { return hit_; }

private:
    Vec2 point_;
    std::optional<UiHit> hit_;
};

UiElement* takerOn(const Entity& entity) {
    UiElement* taker = nullptr;
    forEachElement(entity, [&](UiElement& e) {
        // The first taker on the entity wins.
        if (!taker && e.takesPresses()) taker = &e;
    });
    return taker;
}

}  // namespace

std::optional<UiHit> raycastTop(const Scene& scene, Vec2 screenPoint, Vec2 screenSize) {
    HitFinder finder(screenPoint);
    for (Canvas* canvas : canvasesInDrawOrder(scene)) walkCanvas(*canvas, screenSize, finder);
    return finder.hit();
}

UiElement* pressReceiverOf(UiElement& hit) {
    // Checked first, as the entity may hold another taker that comes earlier.
    if (hit.takesPresses()) return &hit;
    for (const Entity* e = &hit.entity(); e; e = e->parent()) {
        if (UiElement* taker = takerOn(*e)) return taker;
        // The root canvas's own entity is still searched before the climb stops; a nested canvas
        // does not stop it.
        if (e->get<Canvas>() && rootCanvasOf(*e) == e->get<Canvas>()) break;
    }
    return nullptr;
}

UiElement* receiverAt(const Scene& scene, Vec2 screenPoint, Vec2 screenSize) {
    const auto hit = raycastTop(scene, screenPoint, screenSize);
    return hit ? pressReceiverOf(*hit->element) : nullptr;
}

}  // namespace engine
