#include "bot/BotSurroundings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "world/LavaBlock.hpp"

namespace quimbly {

namespace {

// Blocks count slower than this as resting: the pile freezes its blocks, and
// one that shifts a little is no danger.
constexpr float kFallingSpeed = 0.5f;
constexpr float kLeastBearing = 0.05f;  // how far a top must reach under a falling block to stop it

// The world box of a collider, turned with its entity.
BotBox boxOf(const engine::BoxCollider& collider) {
    const engine::Entity& e = collider.entity();
    const engine::Vec3 scale = e.lossyScale();
    const engine::Vec2 half{0.5f * collider.size().x * std::fabs(scale.x), 0.5f * collider.size().y * std::fabs(scale.y)};
    return BotBox::turned(e.transformPoint({collider.offset(), 0}).xy(), half, e.eulerAngles().z);
}

// Cuts a convex polygon to the side of the line through `at` (along one axis)
// where the coordinate is at least `at` (`keepAbove`) or at most.
template <size_t N>
int clip(std::array<engine::Vec2, N>& poly, int n, bool alongX, float at, bool keepAbove) {
    std::array<engine::Vec2, N> out;
    int m = 0;
    auto inside = [&](engine::Vec2 p) {
        const float v = alongX ? p.x : p.y;
        return keepAbove ? v >= at : v <= at;
    };
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 a = poly[i], b = poly[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia && m < static_cast<int>(N)) out[m++] = a;
        if (ia != ib && m < static_cast<int>(N)) {
            const float va = alongX ? a.x : a.y, vb = alongX ? b.x : b.y;
            const float t = (at - va) / (vb - va);
            out[m++] = a + (b - a) * t;
        }
    }
    poly = out;
    return m;
}

}  // namespace

BotBox::BotBox(engine::Vec2 lo, engine::Vec2 hi)
    : min(lo), max(hi), corners{{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}} {}

BotBox BotBox::turned(engine::Vec2 centre, engine::Vec2 half, float degrees) {
    BotBox box;
    const engine::Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    box.min = box.max = centre + engine::rotated(local[0], degrees);
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 c = centre + engine::rotated(local[i], degrees);
        box.corners[i] = c;
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

bool BotBox::reaches(const BotBox& area, float margin) const {
    if (!overlaps(area, margin)) return false;
    std::array<engine::Vec2, 8> poly{};
    std::copy(corners.begin(), corners.end(), poly.begin());
    int n = 4;
    n = clip(poly, n, true, area.min.x + margin, true);
    n = clip(poly, n, true, area.max.x - margin, false);
    n = clip(poly, n, false, area.min.y + margin, true);
    n = clip(poly, n, false, area.max.y - margin, false);
    return n >= 3;
}

std::optional<BotSpan> BotBox::over(float x0, float x1) const {
    if (max.x <= x0 || min.x >= x1) return std::nullopt;
    std::array<engine::Vec2, 8> poly{};
    std::copy(corners.begin(), corners.end(), poly.begin());
    int n = clip(poly, 4, true, x0, true);
    n = clip(poly, n, true, x1, false);
    if (n == 0) return std::nullopt;
    BotSpan span{poly[0].y, poly[0].y};
    for (int i = 1; i < n; ++i) span = {std::min(span.low, poly[i].y), std::max(span.high, poly[i].y)};
    return span;
}

// A lava block, or a block carrying spikes on a child.
bool BotSurroundings::isHazard(const engine::Entity& owner) {
    if (owner.get<LavaBlock>()) return true;
    for (const engine::Entity* child : owner.children())
        if (child->hasTag("spikes")) return true;
    return false;
}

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
        // Burning or spiked blocks are no place to stand.
        box.standable = block && !isHazard(owner);
        const engine::Body* body = c->attachedBody();
        // A block knocked upward comes back down: it counts as falling, at
        // the least speed it will have on its way back.
        constexpr float kComingBackSpeed = 3;
        const float vy = body && body->isDynamic() ? body->velocity().y : 0;
        box.falling = vy < -kFallingSpeed || vy > kFallingSpeed;
        box.fallSpeed = vy < 0 ? -vy : (box.falling ? kComingBackSpeed : 0);
        boxes_.push_back(box);
    }
    predictLandings();
    index();
}

void BotSurroundings::index() {
    for (auto& cell : cells_) cell.clear();
    cellCount_ = 0;
    if (boxes_.empty()) return;
    float lo = boxes_[0].min.x, hi = boxes_[0].max.x;
    for (const BotBox& b : boxes_) lo = std::min(lo, b.min.x), hi = std::max(hi, b.max.x);
    constexpr std::size_t kMostCells = 256;
    const std::size_t count = std::min(kMostCells, static_cast<std::size_t>((hi - lo) / kCellWidth) + 1);
    cellsFrom_ = lo;
    cellCount_ = count;
    if (cells_.size() < count) cells_.resize(count);
    const auto cellOf = [&](float x) {
        return std::min(count - 1, static_cast<std::size_t>(std::max(0.0f, (x - cellsFrom_) / kCellWidth)));
    };
    for (unsigned i = 0; i < boxes_.size(); ++i)
        for (std::size_t c = cellOf(boxes_[i].min.x); c <= cellOf(boxes_[i].max.x); ++c) cells_[c].push_back(i);
}

// A box that meets [x0, x1] has a point strictly inside both, so one cell holds both.
template <class F>
bool BotSurroundings::anyInColumns(float x0, float x1, F&& f) const {
    if (cellCount_ == 0 || !(x1 >= x0)) return false;
    const auto cellOf = [&](float x) {
        return std::min(cellCount_ - 1, static_cast<std::size_t>(std::max(0.0f, (x - cellsFrom_) / kCellWidth)));
    };
    for (std::size_t c = cellOf(x0); c <= cellOf(x1); ++c)
        for (unsigned i : cells_[c])
            if (f(boxes_[i])) return true;
    return false;
}

// A falling block freezes on the first resting box it meets on the way down:
// the highest top under it that its column overlaps. Lower falling blocks
// land first, so they are settled first and the ones above come to rest on
// them.
void BotSurroundings::predictLandings() {
    std::vector<BotBox*> falling;
    for (BotBox& b : boxes_)
        if (b.falling) falling.push_back(&b);
    std::sort(falling.begin(), falling.end(), [](const BotBox* a, const BotBox* b) { return a->min.y < b->min.y; });
    for (std::size_t i = 0; i < falling.size(); ++i) {
        BotBox& f = *falling[i];
        float rest = -1e9f;
        // A mere graze of a corner is as likely to let it slide past.
        const auto under = [&f](const BotBox& o) {
            return o.min.x < f.max.x - kLeastBearing && o.max.x > f.min.x + kLeastBearing;
        };
        for (const BotBox& o : boxes_)
            if (!o.falling && under(o) && o.max.y <= f.min.y + 0.05f) rest = std::max(rest, o.max.y);
        for (std::size_t j = 0; j < i; ++j) {
            const BotBox& o = *falling[j];
            if (under(o)) rest = std::max(rest, o.landsAt + (o.max.y - o.min.y));
        }
        f.landsAt = std::min(rest, f.min.y);
    }
}

bool BotSurroundings::isFree(const BotBox& area) const {
    return !anyInColumns(area.min.x, area.max.x, [&](const BotBox& b) { return b.reaches(area, 0.01f); });
}

float BotSurroundings::ceilingAbove(float x0, float x1, float y, float limit) const {
    float lowest = limit;
    anyInColumns(x0, x1, [&](const BotBox& b) {
        if (b.min.y >= lowest) return false;
        const std::optional<BotSpan> span = b.over(x0, x1);
        if (span && span->low >= y && span->low < lowest) lowest = span->low;
        return false;
    });
    return lowest;
}

}  // namespace quimbly
