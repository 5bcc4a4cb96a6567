#pragma once
// A sensor on a child of the character that lifts it out of resting blocks.
// The solid collider keeps blocks out except while the character is a
// ghost, so in practice this floats a ghost up out of the pile.
#include "platform/scene/Component.hpp"

class FloatUpThroughBlock : public engine::Component {
public:
    void onPhysicsStep(float dt) override;
    void onOverlapStay(const engine::Overlap& overlap) override;

private:
    bool liftedThisStep_ = false;  // once per step, however many blocks overlap
};
