#pragma once
// A cone on a child sensor of a block. When the block is struck while the
// character's breaking sensor touches the cone, the cone plays its "hit"
// animation, so the player sees where the strike landed.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class HitCone : public engine::Component {
public:
    bool touchingPlayer = false;  // the breaking sensor overlaps this cone

    static void fields(engine::Fields<HitCone>& f);

    // Called by the block for each of its cones when it is struck.
    void Hit();

    void onOverlapEnter(const engine::Overlap& overlap) override;
    void onOverlapStay(const engine::Overlap& overlap) override;
    void onOverlapExit(const engine::Overlap& overlap) override;

private:
    static bool isBreakingSensor(const engine::Overlap& overlap);
};
