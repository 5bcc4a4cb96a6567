#pragma once
// A piece of rubble thrown out by a broken block; it is removed once it has
// fallen far below the shaft.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class BrokenRubble : public engine::Component {
public:
    static constexpr float kGoneBelow = -50;

    static void fields(engine::Fields<BrokenRubble>&) {}

    void onTick(float dt) override;
};
