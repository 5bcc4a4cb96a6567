#pragma once
// What the climbing bot sees around the character in one frame: the solid
// boxes of the pile ("block") and of the shaft ("BlockEdge"), read from their
// colliders in world units, each as the box turned as its block lies and as
// the axis-aligned box around that. Sensors, rubble, pickups and the
// character itself are left out.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/Math.hpp"

namespace engine {
class BoxCollider;
class Entity;
class Scene;
}  // namespace engine

namespace quimbly {

// The lowest and highest point of a box over a column.
struct BotSpan {
    float low, high;
};

struct BotBox {
    engine::Vec2 min, max;   // around the box
    std::array<engine::Vec2, 4> corners;  // the box itself, counter-clockwise
    bool standable = false;  // a block's top can be stood on; the shaft's walls cannot
    bool upright = false;    // its sides lie along the axes: the box around it is the box itself
    bool falling = false;    // a dynamic block on its way down
    float fallSpeed = 0;     // how fast it comes down, units per second
    float landsAt = 0;       // falling: the height its underside will come to rest at

    BotBox() = default;
    // An upright box.
    BotBox(engine::Vec2 lo, engine::Vec2 hi);
    // A box turned by `degrees` about its centre.
    static BotBox turned(engine::Vec2 centre, engine::Vec2 half, float degrees);

    // The boxes around the two overlap.
    bool overlaps(const BotBox& o, float margin = 0) const {
        return min.x < o.max.x - margin && max.x > o.min.x + margin && min.y < o.max.y - margin &&
               max.y > o.min.y + margin;
    }
    // The box itself reaches more than `margin` into the upright `area`.
    bool reaches(const BotBox& area, float margin = 0) const;
    // What of the box lies over the column [x0, x1]: a tilted block's top and
    // underside slope, so they are lower at one side than its corners.
    std::optional<BotSpan> over(float x0, float x1) const;

private:
    enum class Meeting { apart, deep, unsure };
    Meeting meets(engine::Vec2 lo, engine::Vec2 hi, float band) const;
};

class BotSurroundings {
public:
    // The boxes whose centres lie within `range` units above or below `around`.
    void read(const engine::Scene& scene, const engine::Entity& character, engine::Vec2 around, float range);

    const std::vector<BotBox>& boxes() const { return boxes_; }
    // No solid box reaches into `area`.
    bool isFree(const BotBox& area) const;
    // The lowest underside of a box over the column [x0, x1] above height y,
    // or `limit` when nothing is there before it.
    float ceilingAbove(float x0, float x1, float y, float limit) const;

    // A block that burns or spikes whoever stands on it.
    static bool isHazard(const engine::Entity& owner);

private:
    void predictLandings();
    void index();
    // isHazard, remembered from one frame to the next for the blocks still
    // in sight: what makes a block a hazard comes with it from its template.
    bool hazardOf(const engine::Entity& owner);
    // Calls `f(box)` for every box whose x range may meet [x0, x1] and whose
    // y range may meet [y0, y1] (some twice) until it returns true; whether it did.
    template <class F>
    bool anyIn(float x0, float x1, float y0, float y1, F&& f) const;

    // The boxes by the strips of one axis they reach over, `width` wide from
    // `from`, the strips one after another in one list. The questions the bot
    // asks are about a column (where is its ceiling) or a row (can it walk
    // there): the narrower way of the two looks at few boxes.
    struct Strips {
        Strips(bool alongY, float width) : alongY(alongY), width(width) {}
        bool alongY;
        float from = 0, width, perWidth = 1;
        std::size_t count = 0;
        float lastStrip = 0;  // count - 1
        std::vector<std::size_t> starts;  // strip s holds boxes[starts[s]] up to boxes[starts[s + 1]]
        std::vector<unsigned> boxes;      // indices into boxes_
        std::vector<unsigned> everywhere; // those over every strip, in none of them
        std::vector<std::size_t> fill;    // build's own, kept to spare allocations a frame
        std::vector<std::pair<std::size_t, std::size_t>> spans;  // the same: each box's first and last strip

        void build(const std::vector<BotBox>& all, float from, float width, std::size_t count);
        std::size_t of(float v) const;
        // The part of `boxes` that holds every box reaching over [v0, v1].
        std::size_t first(float v0) const { return starts[of(v0)]; }
        std::size_t end(float v1) const { return starts[of(v1) + 1]; }
    };

    std::vector<BotBox> boxes_;
    engine::Vec2 lookedFrom_;  // what read was asked to look around
    float lookedRange_ = 0;
    Strips columns_{false, 0.5f};
    Strips rows_{true, 1.0f};
    // The blocks in sight and whether each is a hazard, by entity id: last
    // frame's, sorted, and this frame's as it is read.
    struct KnownHazard {
        std::uint64_t id;
        const engine::Entity* owner;
        bool hazard;
    };
    std::vector<KnownHazard> knownHazards_, seenHazards_;
    std::size_t knownCursor_ = 0;  // just after the one found last in knownHazards_
    std::vector<BotBox*> falling_;  // predictLandings' own, kept to spare an allocation a frame
    std::vector<engine::BoxCollider*> colliders_;  // read's own, the same
};

}  // namespace quimbly
