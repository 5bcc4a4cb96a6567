#pragma once
// The gem balance, on its entity's label, as a plain number.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class GemCount : public engine::Component {
public:
    static void fields(engine::Fields<GemCount>&) {}
    void onTick(float dt) override;
};
