#pragma once
// Slides a panel: while triggered, the target glides a fixed share of the
// way each frame toward this entity's position less the offset (x, y). The
// glide stops once the target sits on this entity's own position.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

namespace Korvo::UI {

class PauseMenuMove : public engine::Component {
public:
    float x = 0, y = 0;
    engine::Ref<engine::Entity> target;
    float transition = 6;  // percent of the way a frame
    bool triggerMovement = false;

    static void fields(engine::Fields<PauseMenuMove>& f);
    void Trigger() { triggerMovement = true; }

    void onTick(float dt) override;
};

}  // namespace Korvo::UI
