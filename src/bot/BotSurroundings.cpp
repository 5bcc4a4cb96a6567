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

const engine::Tag& blockTag() {
    static const engine::Tag tag("block");
    return tag;
}
const engine::Tag& blockEdgeTag() {
    static const engine::Tag tag("BlockEdge");
    return tag;
}
const engine::Tag& spikesTag() {
    static const engine::Tag tag("spikes");
    return tag;
}

// Rounding in the clipping below moves a cut point by a few units in the last
// place of the coordinates involved. Where the answer of a shortcut hangs on
// a difference smaller than this, the box is clipped after all.
float roundingBand(float a, float b, float c, float d) {
    return 1e-5f * (1 + std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)}));
}

// The world box of a collider, turned with its entity; none for one whose
// centre lies so far from `around` that, however it is turned, its box is
// out of the `range` (and no taller than it).
std::optional<BotBox> boxOf(const engine::BoxCollider& collider, engine::Vec2 around, float range) {
    const engine::Entity& e = collider.entity();
    const engine::Vec3 scale = e.lossyScale();
    const engine::Vec2 half{0.5f * collider.size().x * std::fabs(scale.x), 0.5f * collider.size().y * std::fabs(scale.y)};
    const engine::Vec2 centre = e.transformPoint({collider.offset(), 0}).xy();
    const float reach = half.x + half.y;  // no corner lies higher or lower than this above or below the centre
    if (reach < range - 1 && std::fabs(centre.y - around.y) > range + reach + 1) return std::nullopt;
    return BotBox::turned(centre, half, e.eulerAngles().z);
}

// Cuts a convex polygon to the side of the line through `at` (along x or y)
// where the coordinate is at least `at` (`keepAbove`) or at most.
template <bool alongX, bool keepAbove, size_t N>
int clip(std::array<engine::Vec2, N>& poly, int n, float at) {
    const auto inside = [at](engine::Vec2 p) {
        const float v = alongX ? p.x : p.y;
        return keepAbove ? v >= at : v <= at;
    };
    std::array<engine::Vec2, N> out;
    int m = 0;
    bool ia = n > 0 && inside(poly[0]);
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 a = poly[i], b = poly[i + 1 < n ? i + 1 : 0];
        const bool ib = inside(b);
        if (ia && m < static_cast<int>(N)) out[m++] = a;
        if (ia != ib && m < static_cast<int>(N)) {
            const float va = alongX ? a.x : a.y, vb = alongX ? b.x : b.y;
            const float t = (at - va) / (vb - va);
            out[m++] = a + (b - a) * t;
        }
        ia = ib;
    }
    std::copy(out.begin(), out.begin() + m, poly.begin());
    return m;
}

}  // namespace

BotBox::BotBox(engine::Vec2 lo, engine::Vec2 hi)
    : min(lo), max(hi), corners{{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}}, upright(lo.x <= hi.x && lo.y <= hi.y) {}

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
    // Unturned, each side runs along an axis, exactly (whatever corner the
    // count starts from).
    const auto& k = box.corners;
    box.upright = (k[0].y == k[1].y && k[1].x == k[2].x && k[2].y == k[3].y && k[3].x == k[0].x) ||
                  (k[0].x == k[1].x && k[1].y == k[2].y && k[2].x == k[3].x && k[3].y == k[0].y);
    return box;
}

bool BotBox::reaches(const BotBox& area, float margin) const {
    if (!overlaps(area, margin)) return false;
    const engine::Vec2 lo{area.min.x + margin, area.min.y + margin}, hi{area.max.x - margin, area.max.y - margin};
    const float band = roundingBand(std::max(std::fabs(min.x), std::fabs(max.x)), std::max(std::fabs(min.y), std::fabs(max.y)),
                                    std::max(std::fabs(lo.x), std::fabs(hi.x)), std::max(std::fabs(lo.y), std::fabs(hi.y)));
    if (upright) {
        // What is left of it is where it overlaps the area: room or none.
        const float l = std::max(min.x, lo.x), r = std::min(max.x, hi.x);
        const float d = std::max(min.y, lo.y), u = std::min(max.y, hi.y);
        if (l - r > band || d - u > band) return false;
        if (r - l > band && u - d > band) return true;
    } else {
        // Most turned blocks asked about lie beside the area or under it,
        // clear of it along one of their own sides' directions, or else well
        // into it, a corner of one deep inside the other.
        const Meeting meeting = meets(lo, hi, band);
        if (meeting != Meeting::unsure) return meeting == Meeting::deep;
    }
    std::array<engine::Vec2, 8> poly{};
    std::copy(corners.begin(), corners.end(), poly.begin());
    int n = 4;
    n = clip<true, true>(poly, n, area.min.x + margin);
    n = clip<true, false>(poly, n, area.max.x - margin);
    n = clip<false, true>(poly, n, area.min.y + margin);
    n = clip<false, false>(poly, n, area.max.y - margin);
    return n >= 3;
}

// How the box meets the upright box from `lo` to `hi`: apart, with a gap
// more than `band` wide between them along one of the box's sides; deep,
// with a corner of one more than `band` inside the other; or too close to
// tell without clipping.
BotBox::Meeting BotBox::meets(engine::Vec2 lo, engine::Vec2 hi, float band) const {
    const engine::Vec2 other[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    bool otherInside[4] = {true, true, true, true};
    for (int side = 0; side < 2; ++side) {
        engine::Vec2 axis = corners[side + 1] - corners[side];
        const float length = axis.length();
        if (!(length > 0)) return Meeting::unsure;
        axis = axis / length;
        float ownLo = axis.dot(corners[0]), ownHi = ownLo;
        float theirs[4];
        for (int i = 1; i < 4; ++i) {
            const float own = axis.dot(corners[i]);
            ownLo = std::min(ownLo, own), ownHi = std::max(ownHi, own);
        }
        float otherLo = 0, otherHi = 0;
        for (int i = 0; i < 4; ++i) {
            theirs[i] = axis.dot(other[i]);
            otherLo = i == 0 ? theirs[i] : std::min(otherLo, theirs[i]);
            otherHi = i == 0 ? theirs[i] : std::max(otherHi, theirs[i]);
            otherInside[i] = otherInside[i] && theirs[i] > ownLo + band && theirs[i] < ownHi - band;
        }
        if (otherLo > ownHi + band || otherHi < ownLo - band) return Meeting::apart;
    }
    // A corner has room around it only in an area of some width and height.
    if (hi.x - lo.x > band && hi.y - lo.y > band)
        for (const bool inside : otherInside)
            if (inside) return Meeting::deep;
    for (const engine::Vec2& c : corners)
        if (c.x > lo.x + band && c.x < hi.x - band && c.y > lo.y + band && c.y < hi.y - band) return Meeting::deep;
    return Meeting::unsure;
}

std::optional<BotSpan> BotBox::over(float x0, float x1) const {
    if (max.x <= x0 || min.x >= x1) return std::nullopt;
    // An upright box is as high and as low over every column it meets.
    if (upright && x1 - x0 > roundingBand(min.x, max.x, x0, x1)) return BotSpan{min.y, max.y};
    std::array<engine::Vec2, 8> poly{};
    std::copy(corners.begin(), corners.end(), poly.begin());
    int n = clip<true, true>(poly, 4, x0);
    n = clip<true, false>(poly, n, x1);
    if (n == 0) return std::nullopt;
    BotSpan span{poly[0].y, poly[0].y};
    for (int i = 1; i < n; ++i) span = {std::min(span.low, poly[i].y), std::max(span.high, poly[i].y)};
    return span;
}

// A lava block, or a block carrying spikes on a child.
bool BotSurroundings::isHazard(const engine::Entity& owner) {
    if (owner.get<LavaBlock>()) return true;
    for (const engine::Entity* child : owner.children())
        if (child->hasTag(spikesTag())) return true;
    return false;
}

bool BotSurroundings::hazardOf(const engine::Entity& owner) {
    const std::uint64_t id = owner.id();
    // A block with two colliders: the second one's answer is the first one's.
    if (!seenHazards_.empty() && seenHazards_.back().id == id) return seenHazards_.back().hazard;
    // The colliders come in the same order every frame, mostly that of the
    // ids: the one looked for is mostly just after the one found last.
    auto known = knownHazards_.begin() + static_cast<std::ptrdiff_t>(std::min(knownCursor_, knownHazards_.size()));
    if (known == knownHazards_.end() || known->id != id)
        known = std::lower_bound(knownHazards_.begin(), knownHazards_.end(), id,
                                 [](const KnownHazard& k, std::uint64_t i) { return k.id < i; });
    knownCursor_ = static_cast<std::size_t>(known - knownHazards_.begin()) + 1;
    const bool hazard =
        known != knownHazards_.end() && known->id == id && known->owner == &owner ? known->hazard : isHazard(owner);
    seenHazards_.push_back({id, &owner, hazard});
    return hazard;
}

void BotSurroundings::read(const engine::Scene& scene, const engine::Entity& character, engine::Vec2 around,
                           float range) {
    boxes_.clear();
    seenHazards_.clear();
    lookedFrom_ = around;
    lookedRange_ = range;
    scene.findObjectsOfType(colliders_);
    for (const engine::BoxCollider* c : colliders_) {
        if (!c->isActiveAndEnabled() || c->isSensor() || !c->inSimulation()) continue;
        const engine::Entity& owner = c->bodyEntity();
        const bool block = owner.hasTag(blockTag()) || c->entity().hasTag(blockTag());
        if (!block && !owner.hasTag(blockEdgeTag())) continue;
        if (&owner == &character || owner.isDescendantOf(character)) continue;
        const std::optional<BotBox> seen = boxOf(*c, around, range);
        if (!seen) continue;
        BotBox box = *seen;
        const float centreY = 0.5f * (box.min.y + box.max.y);
        const bool tall = box.max.y - box.min.y > 2 * range;  // a shaft wall reaches everywhere
        if (!tall && std::fabs(centreY - around.y) > range) continue;
        // Burning or spiked blocks are no place to stand.
        box.standable = block && !hazardOf(owner);
        const engine::Body* body = c->attachedBody();
        // A block knocked upward comes back down: it counts as falling, at
        // the least speed it will have on its way back.
        constexpr float kComingBackSpeed = 3;
        const float vy = body && body->isDynamic() ? body->velocity().y : 0;
        box.falling = vy < -kFallingSpeed || vy > kFallingSpeed;
        box.fallSpeed = vy < 0 ? -vy : (box.falling ? kComingBackSpeed : 0);
        boxes_.push_back(box);
    }
    const auto byId = [](const KnownHazard& a, const KnownHazard& b) { return a.id < b.id; };
    if (!std::is_sorted(seenHazards_.begin(), seenHazards_.end(), byId))
        std::sort(seenHazards_.begin(), seenHazards_.end(), byId);
    seenHazards_.erase(std::unique(seenHazards_.begin(), seenHazards_.end(),
                                   [](const KnownHazard& a, const KnownHazard& b) { return a.id == b.id; }),
                       seenHazards_.end());
    std::swap(knownHazards_, seenHazards_);
    knownCursor_ = 0;
    predictLandings();
    index();
}

void BotSurroundings::index() {
    columns_.count = rows_.count = 0;
    if (boxes_.empty()) return;
    // So many strips cover `length`, at least one and at most 256.
    const auto stripsOver = [](float length, float width) -> std::size_t {
        const float n = length / width;
        return n > 0 ? static_cast<std::size_t>(std::min(n, 255.0f)) + 1 : 1;
    };
    float lo = boxes_[0].min.x, hi = boxes_[0].max.x;
    for (const BotBox& b : boxes_) lo = std::min(lo, b.min.x), hi = std::max(hi, b.max.x);
    columns_.build(boxes_, lo, columns_.width, stripsOver(hi - lo, columns_.width));
    // Rows over the range looked at; what reaches beyond it lies in the end rows.
    const float bottom = lookedFrom_.y - lookedRange_ - rows_.width;
    rows_.build(boxes_, bottom, rows_.width, stripsOver(2 * (lookedRange_ + rows_.width), rows_.width));
}

// Counts the boxes of each strip, adds the counts up into where each strip
// starts, then puts the boxes in, each strip's in the order of boxes_.
void BotSurroundings::Strips::build(const std::vector<BotBox>& all, float start, float stripWidth, std::size_t strips) {
    from = start;
    width = stripWidth;
    perWidth = 1 / width;
    count = strips;
    lastStrip = static_cast<float>(count - 1);
    starts.assign(count + 1, 0);
    spans.clear();
    everywhere.clear();
    for (unsigned i = 0; i < all.size(); ++i) {
        const BotBox& b = all[i];
        spans.push_back({of(alongY ? b.min.y : b.min.x), of(alongY ? b.max.y : b.max.x)});
        // A shaft wall reaches over every row: it is kept apart, not in each.
        if (count > 1 && spans.back().first == 0 && spans.back().second == count - 1) {
            everywhere.push_back(i);
            spans.back() = {1, 0};
        }
        for (std::size_t s = spans.back().first; s <= spans.back().second; ++s) ++starts[s + 1];
    }
    for (std::size_t s = 0; s < count; ++s) starts[s + 1] += starts[s];
    boxes.resize(starts[count]);
    fill.assign(starts.begin(), starts.end() - 1);
    for (unsigned i = 0; i < all.size(); ++i)
        for (std::size_t s = spans[i].first; s <= spans[i].second; ++s) boxes[fill[s]++] = i;
}

// The strip of a coordinate, those before the first and after the last in
// the end strips: in order, so a box and a question that share a point share
// the strip of that point.
std::size_t BotSurroundings::Strips::of(float v) const {
    const float at = (v - from) * perWidth;
    if (!(at > 0)) return 0;  // a NaN too
    return at < lastStrip ? static_cast<std::size_t>(at) : count - 1;
}

// A box that meets the area has a point strictly inside both, so one column
// and one row hold both. A wide and tall question would meet many boxes, some
// several times over: there the boxes are taken one by one.
template <class F>
bool BotSurroundings::anyIn(float x0, float x1, float y0, float y1, F&& f) const {
    if (columns_.count == 0 || !(x1 >= x0)) return false;
    const Strips* strips = &columns_;
    std::size_t from = columns_.first(x0), to = columns_.end(x1);
    if (y1 >= y0 && rows_.count > 0) {
        const std::size_t rowFrom = rows_.first(y0), rowTo = rows_.end(y1);
        if (rowTo - rowFrom + rows_.everywhere.size() < to - from + columns_.everywhere.size())
            strips = &rows_, from = rowFrom, to = rowTo;
    }
    if (to - from + strips->everywhere.size() > boxes_.size()) return std::any_of(boxes_.begin(), boxes_.end(), f);
    for (unsigned i : strips->everywhere)
        if (f(boxes_[i])) return true;
    for (std::size_t k = from; k < to; ++k)
        if (f(boxes_[strips->boxes[k]])) return true;
    return false;
}

// A falling block freezes on the first resting box it meets on the way down:
// the highest top under it that its column overlaps. Lower falling blocks
// land first, so they are settled first and the ones above come to rest on
// them.
void BotSurroundings::predictLandings() {
    std::vector<BotBox*>& falling = falling_;
    falling.clear();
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
    return !anyIn(area.min.x, area.max.x, area.min.y, area.max.y, [&](const BotBox& b) { return b.reaches(area, 0.01f); });
}

float BotSurroundings::ceilingAbove(float x0, float x1, float y, float limit) const {
    float lowest = limit;
    anyIn(x0, x1, y, limit, [&](const BotBox& b) {
        if (b.min.y >= lowest) return false;
        // Nothing of a box wholly below y is above it.
        if (b.max.y < y - roundingBand(b.max.y, y, 0, 0)) return false;
        const std::optional<BotSpan> span = b.over(x0, x1);
        if (span && span->low >= y && span->low < lowest) lowest = span->low;
        return false;
    });
    return lowest;
}

}  // namespace quimbly
