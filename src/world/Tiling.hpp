#pragma once
// A tile of a vertical column that grows as the camera passes: a neighbour
// above once the camera has climbed `tileDistance` beyond the tile, one below
// while the camera is that far beneath it. Tiled blocks and background tiles
// both grow this way.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

class Tiling : public engine::Component {
public:
    float offsetX = 0, offsetY = 0;  // added to each new tile's place
    float tileDistance = 0;
    bool hasABottomBuddy = false, hasATopBuddy = false;
    bool reverseScale = false;       // new tiles mirrored vertically
    float spriteHeight = 0;          // step between tiles; the drawn height at start
    engine::TemplateRef objToSpawn;  // the neighbours' template; empty: copies of this tile

    static void fields(engine::Fields<Tiling>& f);

    // Makes the neighbour below (-1) or above (1), under this tile's parent.
    void MakeNewBuddy(int bottomOrtop);

    void onCreate() override;
    void onStart() override;
    void onTick(float dt) override;

private:
    engine::Entity* camera();

    engine::Ref<engine::Entity> camera_;
    // The template this tile was made from, when a neighbour made it: what a
    // copy of this tile is made from.
    engine::TemplateRef ownTemplate_;
    bool reportedNoTemplate_ = false;
};
