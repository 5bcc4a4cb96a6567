/*
 * Each frame a tile compares the camera's height with its own and spawns a missing neighbour on
 * the side the camera has moved to. The new tile is marked as already having its maker on the
 * opposite side, so the column grows outwards and not back over itself. A tile with both flags set
 * has nothing left to do.
 */
#include "world/Tiling.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "world/DrawnBounds.hpp"

namespace {
const engine::Tag& mainCameraTag() {
    static const engine::Tag tag("MainCamera");
    return tag;
}
}  // namespace

void Tiling::fields(engine::Fields<Tiling>& f) {
    f.field("offsetX", &Tiling::offsetX);
    f.field("offsetY", &Tiling::offsetY);
    f.field("tileDistance", &Tiling::tileDistance);
    f.field("hasABottomBuddy", &Tiling::hasABottomBuddy);
    f.field("hasATopBuddy", &Tiling::hasATopBuddy);
    f.field("reverseScale", &Tiling::reverseScale);
    f.field("spriteHeight", &Tiling::spriteHeight);
    f.field("objToSpawn", &Tiling::objToSpawn);
}

void Tiling::onCreate() { camera_ = scene().findWithTag(mainCameraTag()); }

// Replaces any spriteHeight given in scene data.
void Tiling::onStart() { spriteHeight = Korvo::drawnBoundsOf(entity()).size().y; }

engine::Entity* Tiling::camera() {
    // Searches again if the camera was missing at creation or has since been destroyed.
    if (!camera_.alive()) camera_ = scene().findWithTag(mainCameraTag());
    return camera_.get();
}

void Tiling::onTick(float) {
    if (hasABottomBuddy && hasATopBuddy) return;
    const engine::Entity* cam = camera();
    if (!cam) return;
    const float c = cam->position().y;
    const float m = entity().position().y;
    // At most one neighbour is made per tick. For a tile at 10 with tileDistance 8, a camera at 2
    // or lower makes the one below, and at 18 or higher the one above.
    if (c > m - tileDistance || hasABottomBuddy) {
        if (c >= m + tileDistance && !hasATopBuddy) {
            MakeNewBuddy(1);
            // Set even if no tile could be made, so each side is tried once. A block on this
            // entity also reads this flag: until it is set, the block cannot be broken.
            hasATopBuddy = true;
        }
    } else {
        MakeNewBuddy(-1);
        hasABottomBuddy = true;
    }
}

void Tiling::MakeNewBuddy(int bottomOrtop) {
    const engine::TemplateRef& from = objToSpawn ? objToSpawn : ownTemplate_;
    if (!from) {
        if (!reportedNoTemplate_)
            engine::log::warn("Tiling on \"{}\": no template for its neighbours; the column stops here",
                              entity().name());
        reportedNoTemplate_ = true;
        return;
    }
    const engine::Vec3 p = entity().position();
    // The offset is added the same way in both directions: from y 10 with height 4 and offsetY
    // 0.5, the tile above lands at 14.5 and the one below at 6.5.
    const engine::Vec3 at{p.x + offsetX, p.y + offsetY + spriteHeight * static_cast<float>(bottomOrtop), p.z};
    engine::Entity* buddy = scene().spawn(from, at, entity().eulerAngles(), entity().parent());
    if (!buddy) return;
    if (reverseScale) {
        engine::Vec3 s = buddy->localScale();
        s.y = -s.y;
        buddy->setLocalScale(s);
    }
    if (Tiling* tile = buddy->get<Tiling>()) {
        // Handed on so that a neighbour without an objToSpawn of its own can continue the column.
        tile->ownTemplate_ = from;
        if (bottomOrtop < 0) tile->hasATopBuddy = true;
        else tile->hasABottomBuddy = true;
    }
}
