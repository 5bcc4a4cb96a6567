/*
 * Draws one frame of the world through the main camera. draw() takes the camera's interpolated
 * view, gathers renderers and texts into one list of items, sorts it, and hands each item to
 * drawRenderer or drawText. Both build the item's drawn pose with lookOf, from the interpolated
 * pose and the overlays collected for this pass, and then drop what is hidden or off the canvas.
 * The items hold bare pointers into the scene, so the list is rebuilt before each use.
 */
#include "platform/render/WorldPass.hpp"

#include <algorithm>

#include "platform/render/Camera.hpp"
#include "platform/render/DrawPose.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {

namespace {

// Renderers whose real box lies this far (as a share of the canvas) outside
// it are skipped; the margin covers interpolation and animation.
constexpr float kCullMargin = 0.15f;
// A label is skipped only when its anchor lies a whole canvas outside: its
// text may reach far from the anchor.
constexpr float kLabelCullMargin = 1.0f;

// The last tie-break of the draw order. Two renderers on one entity may share depth and order, and
// std::sort does not keep equal items in place, so without it they could swap between frames.
size_t slotOf(const Component& c) {
    const auto& all = c.entity().components();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == &c) return i;
    return all.size();
}

struct Look {
    DrawPose pose;
    Color flash{1, 1, 1, 1};
    float flashAmount = 0;
    bool hidden = false;
};

// The entity's drawn pose: interpolated, then moved by its own and its
// ancestors' overlays (each about that entity's own position).
Look lookOf(const Entity& e, PoseInterpolator& poses, const OverlayMap& overlays) {
    Look look;
    const DrawPose real = realPoseOf(e);
    look.pose = real;
    const Pose2 drawn = poses.drawnPose(e.id(), {real.position, real.rotation});
    look.pose.position = drawn.position;
    look.pose.rotation = drawn.rotation;
    if (overlays.empty()) return look;
    // How far interpolation moved this entity from its real position. Ancestors' pivots shift by
    // the same amount, so the entity keeps its real offset from them: really at x 5 and drawn at
    // 4.8, with an ancestor at 3, the pivot is 2.8, and an overlay scale of 2 puts the entity at
    // 2.8 + 2 * 2 = 6.8.
    const Vec2 carried = drawn.position - real.position;
    for (const Entity* a = &e; a; a = a->parent()) {
        const Overlay* o = overlays.find(*a);
        if (!o) continue;
        // For the entity's own overlay the pivot is the position itself, so scale and rotation do
        // not move it; only the offset does.
        const Vec2 pivot = a == &e ? look.pose.position : a->position().xy() + carried;
        look.pose.position = pivot + rotated((look.pose.position - pivot) * o->scale, o->rotation) + o->offset;
        look.pose.rotation += o->rotation;
        look.pose.scale *= o->scale;
        // The strongest flash wins; on a tie the one nearer the entity stays, as the walk goes
        // upward.
        if (o->flashAmount > look.flashAmount) {
            look.flash = o->flash;
            look.flashAmount = o->flashAmount;
        }
        look.hidden = look.hidden || o->hidden;
    }
    return look;
}

bool offScreen(const Renderer& r, const Affine2& worldToCanvas, Vec2 canvas) {
    if (dynamic_cast<const ParticleEffect*>(&r)) return false;  // world-space particles roam
    const Bounds b = r.renderedBounds();
    const Vec3 lo = b.min(), hi = b.max();
    const Vec2 corners[4] = {worldToCanvas.apply({lo.x, lo.y}), worldToCanvas.apply({hi.x, lo.y}),
                             worldToCanvas.apply({hi.x, hi.y}), worldToCanvas.apply({lo.x, hi.y})};
    // The camera may roll, so the corners can land in any order and the extent is taken over all
    // four. On a canvas 400 wide the margin is 60: a box ending at x = -70 is skipped, one ending
    // at -50 is kept.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    const Vec2 m = canvas * kCullMargin;
    return x1 < -m.x || y1 < -m.y || x0 > canvas.x + m.x || y0 > canvas.y + m.y;
}

bool offScreen(Vec2 point, Vec2 canvas) {
    const Vec2 m = canvas * kLabelCullMargin;
    return point.x < -m.x || point.y < -m.y || point.x > canvas.x + m.x || point.y > canvas.y + m.y;
}

}  // namespace

template <class T>
void WorldPass::gather(const Scene& scene) {
    for (T* r : scene.findObjectsOfType<T>())
        if (r->isActiveAndEnabled()) items_.push_back({r, nullptr, r->depth(), r->order, r->entity().id(), slotOf(*r)});
}

void WorldPass::gatherText(const Scene& scene) {
    texts_.clear();
    text_->collect(scene, texts_);
    for (const Component* t : texts_)
        items_.push_back({nullptr, t, t->entity().position().z, 0, t->entity().id(), slotOf(*t)});
}

void WorldPass::draw(Scene& scene, DrawList& list, TextureCache& textures, PoseInterpolator& poses, Vec2 canvas) {
    // Reset before the early return, so that a pass without a camera counts none.
    drawn_ = 0;
    Camera* camera = Camera::main(scene);
    if (!camera || !camera->isActiveAndEnabled()) return;
    camera->setScreenSize(canvas);

    CameraView view = camera->view();
    const DrawPose camPose = realPoseOf(camera->entity());
    const Pose2 camDrawn = poses.drawnPose(camera->entity().id(), {camPose.position, camPose.rotation});
    view.position = {camDrawn.position, view.position.z};
    view.roll = camDrawn.rotation;

    const Rect area = view.pixelRect();
    list.pushClip(area);
    list.fillRect(area, camera->backgroundColor);

    overlays_.collect(scene);
    items_.clear();
    gather<ShapeRenderer>(scene);
    gather<SpriteRenderer>(scene);
    gather<ParticleEffect>(scene);
    if (text_) gatherText(scene);
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if ((a.text != nullptr) != (b.text != nullptr)) return b.text != nullptr;  // text over shapes
        if (a.order != b.order) return a.order < b.order;
        if (a.entityId != b.entityId) return a.entityId < b.entityId;
        return a.slot < b.slot;
    });

    const Target target{list, textures, poses, view, canvas};
    for (const Item& item : items_) {
        // Measured along z from the camera: at z -10, an item at depth 0 is 10 away. An item
        // exactly on a clip plane is still drawn.
        const float distance = item.depth - view.position.z;
        if (distance < camera->nearClipPlane || distance > camera->farClipPlane) continue;
        if (item.renderer) drawRenderer(item, target);
        else drawText(item, target);
    }
    // An additive renderer may have come last, so the blend mode is put back for whatever draws
    // into the list next.
    list.setBlend(BlendMode::Alpha);
    list.popClip();
}

void WorldPass::drawRenderer(const Item& item, const Target& t) {
    const Affine2 worldToCanvas = t.view.worldToScreenAt(item.depth);
    const Look look = lookOf(item.renderer->entity(), t.poses, overlays_);
    if (look.hidden || offScreen(*item.renderer, worldToCanvas, t.canvas)) return;
    t.list.setBlend(item.renderer->additive ? BlendMode::Additive : BlendMode::Alpha);
    const RenderPass pass{t.list, t.textures, look.pose.toWorld().then(worldToCanvas), worldToCanvas, look.flash,
                          look.flashAmount};
    item.renderer->draw(pass);
    ++drawn_;
}

void WorldPass::drawText(const Item& item, const Target& t) {
    Look look = lookOf(item.text->entity(), t.poses, overlays_);
    look.pose.z = item.depth;
    if (look.hidden || offScreen(t.view.worldToScreenAt(item.depth).apply(look.pose.position), t.canvas)) return;
    t.list.setBlend(BlendMode::Alpha);
    text_->draw(*item.text, t.list, t.textures, t.view, look.pose);
}

}  // namespace engine
