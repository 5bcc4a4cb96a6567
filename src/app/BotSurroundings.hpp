#pragma once
// What the climbing bot sees around the character in one frame: the solid
// boxes of the pile ("block") and of the shaft ("BlockEdge"), each as an
// axis-aligned box in world units, read from their colliders. Sensors,
// rubble, pickups and the character itself are left out.
#include <vector>

#include "platform/scene/Math.hpp"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace quimbly {

struct BotBox {
    engine::Vec2 min, max;
    bool standable = false;  // a block's top can be stood on; the shaft's walls cannot
    bool falling = false;    // a dynamic block on its way down
    float fallSpeed = 0;     // how fast it comes down, units per second

    float width() const { return max.x - min.x; }
    bool overlaps(const BotBox& o, float margin = 0) const {
        return min.x < o.max.x - margin && max.x > o.min.x + margin && min.y < o.max.y - margin &&
               max.y > o.min.y + margin;
    }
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

private:
    std::vector<BotBox> boxes_;
};

}  // namespace quimbly
