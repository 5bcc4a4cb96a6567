#pragma once
// Puts a placed object at a random spot when it starts: x and y within
// ranges, or y raised by a random amount. Coordinates are the entity's own
// (relative to its parent), so scenery under a tile stays on that tile.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class SetRandomPosition : public engine::Component {
public:
    bool randomPosX = false;
    bool randomPosY = false;
    bool randomAddY = false;
    float xMin = 0, xMax = 0;
    float yMin = 0, yMax = 0;
    float yAdd = 0;

    static void fields(engine::Fields<SetRandomPosition>& f);

    void onStart() override;
};
