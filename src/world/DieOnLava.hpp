#pragma once
// Removes its entity once it has been below the lava surface for a while.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class DieOnLava : public engine::Component {
public:
    float lavaOffset = 0;    // submerged when the lava is higher than y + lavaOffset
    float deathTimeOut = 0;  // submerged seconds left; not restored when it surfaces

    static void fields(engine::Fields<DieOnLava>& f);

    void onTick(float dt) override;

    // Its entity will not move until its block stirs it: rather than look at
    // the lava every frame, it waits off the tick list until the rising lava
    // (riseUp) says that the surface has passed y + lavaOffset. With no rising
    // lava at work, or already under the surface, it goes on looking.
    void restWhileStill();
};
