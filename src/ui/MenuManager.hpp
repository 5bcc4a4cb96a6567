#pragma once
// The menu's list of objectives: up to three rows of title, description and
// award from the board on the game manager's entity, a tick on the rows
// already completed, and "No objectives" when the board is empty.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}
namespace Korvo {
class GameManager;
}
class Objective;

namespace Korvo::UI {

class MenuManager : public engine::Component {
public:
    engine::Ref<engine::Entity> ManagerObject;
    engine::Ref<GameManager> gameManager;
    int listSize = 0;
    engine::Ref<engine::Entity> NoObjectives;
    engine::Ref<engine::Entity> Objective_1_Name, Objective_1_Desc, Objective_1_Reward, Objective_1_Complete,
        Objective_1_Completed;
    engine::Ref<engine::Entity> Objective_2_Name, Objective_2_Desc, Objective_2_Reward, Objective_2_Complete,
        Objective_2_Completed;
    engine::Ref<engine::Entity> Objective_3_Name, Objective_3_Desc, Objective_3_Reward, Objective_3_Complete,
        Objective_3_Completed;

    static void fields(engine::Fields<MenuManager>& f);
    void onTick(float dt) override;

private:
    struct Slot;
    void showSlot(const Slot& s, const Objective& quest);
};

}  // namespace Korvo::UI
