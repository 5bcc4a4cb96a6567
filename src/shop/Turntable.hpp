#pragma once
// The shop's display stand: the model on it turns slowly about its upright
// axis, which on a flat screen is its width narrowing to an edge and
// widening again, over and over. Only the width changes; the height and the
// model's own look stay as the scene gives them.
//
// Scene data:
//   model       the entity that turns (this entity when left out)
//   turnSpeed   degrees a second (40)
//   thinnest    the narrowest the model gets, a share of its width (0.08), so
//               that edge-on it is a sliver, not gone
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

class Turntable : public engine::Component {
public:
    engine::Ref<engine::Entity> model;
    float turnSpeed = 40;
    float thinnest = 0.08f;

    static void fields(engine::Fields<Turntable>& f);

    // Degrees turned so far, 0 to 360.
    float angle() const { return angle_; }

    void onStart() override;
    void onTick(float dt) override;

private:
    engine::Entity* turned();

    float angle_ = 0;
    float width_ = 1;  // the model's own width scale
};
