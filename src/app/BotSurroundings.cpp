#include "app/BotSurroundings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace quimbly {

namespace {

// Blocks count slower than this as resting: the pile freezes its blocks, and
// one that shifts a little is no danger.
constexpr float kFallingSpeed = 0.5f;

// The world box around a collider, turned with its entity.
BotBox boxOf(const engine::BoxCollider& collider) {
    const engine::Entity& e = collider.entity();
    const engine::Vec3 scale = e.lossyScale();
    const engine::Vec2 half{0.5f * collider.size().x * std::fabs(scale.x), 0.5f * collider.size().y * std::fabs(scale.y)};
    const engine::Vec2 centre = e.transformPoint({collider.offset(), 0}).xy();
    const float turn = e.eulerAngles().z;
    const engine::Vec2 a = engine::rotated(half, turn);
    const engine::Vec2 b = engine::rotated({half.x, -half.y}, turn);
    const engine::Vec2 reach{std::max(std::fabs(a.x), std::fabs(b.x)), std::max(std::fabs(a.y), std::fabs(b.y))};
    BotBox box;
    box.min = centre - reach;
    box.max = centre + reach;
    return box;
}

}  // namespace

void BotSurroundings::read(const engine::Scene& scene, const engine::Entity& character, engine::Vec2 around,
                           float range) {
    boxes_.clear();
    for (const engine::BoxCollider* c : scene.findObjectsOfType<engine::BoxCollider>()) {
        if (!c->isActiveAndEnabled() || c->isSensor() || !c->inSimulation()) continue;
        const engine::Entity& owner = c->bodyEntity();
        if (&owner == &character || owner.isDescendantOf(character)) continue;
        const bool block = owner.hasTag("block") || c->entity().hasTag("block");
        if (!block && !owner.hasTag("BlockEdge")) continue;
        BotBox box = boxOf(*c);
        const float centreY = 0.5f * (box.min.y + box.max.y);
        const bool tall = box.max.y - box.min.y > 2 * range;  // a shaft wall reaches everywhere
        if (!tall && std::fabs(centreY - around.y) > range) continue;
        box.standable = block;
        const engine::Body* body = c->attachedBody();
        // A block knocked upward comes back down: it counts as falling, at
        // the least speed it will have on its way back.
        constexpr float kComingBackSpeed = 3;
        const float vy = body && body->isDynamic() ? body->velocity().y : 0;
        box.falling = vy < -kFallingSpeed || vy > kFallingSpeed;
        box.fallSpeed = vy < 0 ? -vy : (box.falling ? kComingBackSpeed : 0);
        boxes_.push_back(box);
    }
}

bool BotSurroundings::isFree(const BotBox& area) const {
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const BotBox& b) { return b.overlaps(area, 0.01f); });
}

float BotSurroundings::ceilingAbove(float x0, float x1, float y, float limit) const {
    float lowest = limit;
    for (const BotBox& b : boxes_)
        if (b.min.x < x1 && b.max.x > x0 && b.min.y >= y && b.min.y < lowest) lowest = b.min.y;
    return lowest;
}

}  // namespace quimbly
