#pragma once
// What the climbing bot sees around the character in one frame: the solid
// boxes of the pile ("block") and of the shaft ("BlockEdge"), read from their
// colliders in world units, each as the box turned as its block lies and as
// the axis-aligned box around that. Sensors, rubble, pickups and the
// character itself are left out.
#include <array>
#include <optional>
#include <vector>

#include "platform/math/Math.hpp"

namespace engine {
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
    // Calls `f(box)` for every box whose x range may meet [x0, x1] (some
    // twice) until it returns true; whether it did.
    template <class F>
    bool anyInColumns(float x0, float x1, F&& f) const;

    std::vector<BotBox> boxes_;
    // The boxes by the columns of the shaft they reach into, kCellWidth wide
    // from cellsFrom_: the questions the bot asks most are about one column.
    static constexpr float kCellWidth = 0.5f;
    float cellsFrom_ = 0;
    std::size_t cellCount_ = 0;
    std::vector<std::vector<unsigned>> cells_;
};

}  // namespace quimbly
