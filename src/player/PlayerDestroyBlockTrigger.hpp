#pragma once
// The breaking sensor on a child of the character. Jumping into a block from
// below strikes it; fragile blocks are struck by any touch; while a jump is
// requested every block under the sensor is struck each step. The block's
// own hit cooldown limits how fast the strikes land.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class PlayerController;
class block;

class PlayerDestroyBlockTrigger : public engine::Component {
public:
    engine::Ref<PlayerController> player;  // on the nearest ancestor; found on start
    float previousHeight = 0;              // the sensor's world y in the previous frame
    bool isFalling = false;                // the sensor moved down since the previous frame

    void onStart() override;
    void onTick(float dt) override;
    void onOverlapEnter(const engine::Overlap& overlap) override;
    void onOverlapStay(const engine::Overlap& overlap) override;

private:
    // The block a breaking rule may strike: a "block" or "spring" with a
    // block component, while the character may break blocks at all.
    block* strikable(const engine::Overlap& overlap) const;
    // In the air and not moving down.
    bool rising() const;
};
