#pragma once
// The on-screen stick of the stick scheme, drawn where the player's stick
// really is: the character's controller reads a floating stick (it starts
// where the finger comes down in the left half), so the base moves to that
// point and the knob follows the finger, at most `reach` canvas units out.
// With no finger on the stick both go back to where the scene put them.
// It only draws; the controller reads the touches itself.
#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class PlayerController;

namespace engine {
class Entity;
}

namespace Korvo::UI {

class StickDisplay : public engine::Component {
public:
    engine::Ref<engine::Entity> stickBase;  // moved to the stick's start point
    engine::Ref<engine::Entity> knob;       // a child of the base, moved toward the finger
    float reach = 40;                        // canvas units

    static void fields(engine::Fields<StickDisplay>& f);

    void onStart() override;
    void onLateTick(float dt) override;

private:
    PlayerController* controller() const;

    engine::Vec3 baseRest_;
    engine::Vec3 knobRest_;
};

}  // namespace Korvo::UI
