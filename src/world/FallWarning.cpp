/*
 * Walks the spawner's live blocks late in each frame and gives each qualifying one the next marker
 * from a pool. The pool grows on demand, and markers left over are switched off instead of
 * destroyed. Markers are not tied to particular blocks: position, width and alpha are written anew
 * each frame.
 */
#include "world/FallWarning.hpp"

#include <algorithm>

#include "platform/physics/Body.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "world/CubesFalling.hpp"
#include "world/DrawnBounds.hpp"
#include "world/block.hpp"

void FallWarning::fields(engine::Fields<FallWarning>& f) {
    f.field("marker", &FallWarning::marker);
    f.field("lookAhead", &FallWarning::lookAhead);
    f.field("edgeInset", &FallWarning::edgeInset);
    f.field("minStrength", &FallWarning::minStrength);
    f.field("maxMarkers", &FallWarning::maxMarkers);
}

void FallWarning::onStart() { spawner_ = entity().get<CubesFalling>(); }

// After the frame's movement, so the markers sit where the camera now looks.
void FallWarning::onLateTick(float /*dt*/) {
    const engine::Camera* camera = engine::Camera::main(scene());
    const CubesFalling* spawner = spawner_.get();
    size_t used = 0;
    if (camera && spawner && marker) {
        // Viewport height 1 is the top edge of the screen, taken where it meets the plane z = 0.
        const float top = camera->viewportToPlane({0.5f, 1}, 0).y;
        for (const engine::Ref<block>& ref : spawner->allBlocks) {
            const block* b = ref.get();
            // A block at rest (off the tick list) is frozen: no need to look at its body.
            if (!b || !b->ticking() || used >= static_cast<size_t>(std::max(0, maxMarkers))) continue;
            const engine::Body* body = b->entity().get<engine::Body>();
            if (!body || !body->isDynamic()) continue;  // resting blocks threaten nobody
            const engine::Bounds box = Korvo::drawnBoundsOf(b->entity());
            const float above = box.min().y - top;
            // Skips blocks already reaching into view and those too far up. What passes has a
            // lookAhead above 0, so the division below has a valid divisor.
            if (above <= 0 || above > lookAhead) continue;
            Marker* m = markerAt(used);
            if (!m) break;
            // With lookAhead 14 and minStrength 0.25, a block 7 above the edge gets 0.25 + 0.75 *
            // 0.5 = 0.625.
            const float strength = minStrength + (1 - minStrength) * (1 - above / lookAhead);
            show(*m, box.center.x, top - edgeInset, box.size().x, strength);
            ++used;
        }
    }
    // Also hides the whole pool when the camera, spawner or template is missing, since used is
    // then 0.
    for (size_t i = used; i < markers_.size(); ++i)
        if (engine::Entity* e = markers_[i].entity.get(); e && e->activeSelf()) e->setActive(false);
    shown_ = static_cast<int>(used);
}

FallWarning::Marker* FallWarning::markerAt(size_t index) {
    // Growing the vector can move its elements, so a returned pointer holds only until the next
    // call that adds a marker.
    while (markers_.size() <= index) {
        engine::Entity* e = scene().spawn(marker, {0, 0, 0}, {}, &entity());
        if (!e) return nullptr;
        Marker m;
        m.entity = e;
        std::vector<engine::Renderer*> looks;
        e->getAllInChildren(looks, true);
        for (engine::Renderer* r : looks) {
            m.looks.emplace_back(r);
            // Saved once at creation, because show overwrites the colour; scaling the current
            // alpha each frame would fade the marker away.
            m.alphas.push_back(r->color.a);
        }
        markers_.push_back(std::move(m));
    }
    return &markers_[index];
}

void FallWarning::show(Marker& m, float x, float y, float width, float strength) {
    engine::Entity* e = m.entity.get();
    if (!e) return;
    if (!e->activeSelf()) e->setActive(true);
    e->setPosition({x, y, 0});
    const engine::Vec3 scale = e->localScale();
    // The block's width is used directly as the x scale, which fits a marker one unit wide at
    // scale 1.
    if (scale.x != width) e->setLocalScale({width, scale.y, scale.z});
    for (size_t i = 0; i < m.looks.size(); ++i)
        if (engine::Renderer* r = m.looks[i].get()) r->color.a = m.alphas[i] * strength;
}
