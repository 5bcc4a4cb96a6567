#pragma once
// A sensor on a child of the character: the ground check under the feet or
// the wall check at the sides. It tells the controller when the character
// stands, slips on ice, or touches a wall it may slide down and hold on to.
// Only colliders tagged "block" or "BlockEdge" count.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class PlayerController;

class PlayerTouchCheck : public engine::Component {
public:
    enum class CheckType { groundCheck = 0, wallCheck = 1 };

    CheckType checkType = CheckType::groundCheck;
    engine::Ref<PlayerController> player;  // on the nearest ancestor; found on start

    static void fields(engine::Fields<PlayerTouchCheck>& f);

    void onStart() override;
    void onOverlapEnter(const engine::Overlap& overlap) override;
    void onOverlapStay(const engine::Overlap& overlap) override;
    void onOverlapExit(const engine::Overlap& overlap) override;

private:
    void groundStay(engine::Entity& other);
    void wallStay(engine::Entity& other);
};
