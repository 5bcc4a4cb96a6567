/*
 * Each tick copies the objectives on the game manager's board into a fixed set of text rows and
 * completion marks. The manager entity is searched for until it turns up and is then kept, while
 * the board is fetched afresh every tick, so changes show up by the next frame. An empty board
 * only switches the placeholder on; otherwise the rows are filled through a table of member
 * pointers, which lets one routine serve all three.
 */
#include "ui/MenuManager.hpp"

#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "objectives/Objective.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Label.hpp"

namespace Korvo::UI {

// One row of the list as pointers to the five entity members that make it up. It holds no entities
// itself, so a single static table fits whichever MenuManager it is applied to with this->*.
struct MenuManager::Slot {
    engine::Ref<engine::Entity> MenuManager::*name;
    engine::Ref<engine::Entity> MenuManager::*desc;
    engine::Ref<engine::Entity> MenuManager::*reward;
    engine::Ref<engine::Entity> MenuManager::*complete;
    engine::Ref<engine::Entity> MenuManager::*completed;
};

namespace {
// Rows are optional: an unset holder, or one without a Label, is passed over silently.
void show(const engine::Ref<engine::Entity>& holder, const std::string& text) {
    if (!holder) return;
    if (auto* label = holder->get<engine::Label>()) label->text = text;
}
}  // namespace

void MenuManager::fields(engine::Fields<MenuManager>& f) {
    f.field("ManagerObject", &MenuManager::ManagerObject);
    f.field("NoObjectives", &MenuManager::NoObjectives);
    f.field("Objective_1_Name", &MenuManager::Objective_1_Name);
    f.field("Objective_1_Desc", &MenuManager::Objective_1_Desc);
    f.field("Objective_1_Reward", &MenuManager::Objective_1_Reward);
    f.field("Objective_1_Complete", &MenuManager::Objective_1_Complete);
    f.field("Objective_1_Completed", &MenuManager::Objective_1_Completed);
    f.field("Objective_2_Name", &MenuManager::Objective_2_Name);
    f.field("Objective_2_Desc", &MenuManager::Objective_2_Desc);
    f.field("Objective_2_Reward", &MenuManager::Objective_2_Reward);
    f.field("Objective_2_Complete", &MenuManager::Objective_2_Complete);
    f.field("Objective_2_Completed", &MenuManager::Objective_2_Completed);
    f.field("Objective_3_Name", &MenuManager::Objective_3_Name);
    f.field("Objective_3_Desc", &MenuManager::Objective_3_Desc);
    f.field("Objective_3_Reward", &MenuManager::Objective_3_Reward);
    f.field("Objective_3_Complete", &MenuManager::Objective_3_Complete);
    f.field("Objective_3_Completed", &MenuManager::Objective_3_Completed);
}

// Rows beyond the board's length keep what they showed; the scene hides them.
void MenuManager::onTick(float) {
    // The search repeats each tick while the reference is empty, so a manager that appears later
    // is still picked up.
    if (!ManagerObject) {
        ManagerObject = scene().findWithTag("GameManager");
        gameManager = ManagerObject ? ManagerObject->get<GameManager>() : nullptr;
    }
    if (!ManagerObject) return;
    const std::vector<Objective*> board = Objective::board(*ManagerObject);
    const int n = static_cast<int>(board.size());
    listSize = n;
    // Returning here leaves the row entities untouched; only the placeholder changes.
    if (n == 0) {
        if (NoObjectives) NoObjectives->setActive(true);
        return;
    }
    if (NoObjectives) NoObjectives->setActive(false);
    static const Slot slots[3] = {
        {&MenuManager::Objective_1_Name, &MenuManager::Objective_1_Desc, &MenuManager::Objective_1_Reward,
         &MenuManager::Objective_1_Complete, &MenuManager::Objective_1_Completed},
        {&MenuManager::Objective_2_Name, &MenuManager::Objective_2_Desc, &MenuManager::Objective_2_Reward,
         &MenuManager::Objective_2_Complete, &MenuManager::Objective_2_Completed},
        {&MenuManager::Objective_3_Name, &MenuManager::Objective_3_Desc, &MenuManager::Objective_3_Reward,
         &MenuManager::Objective_3_Complete, &MenuManager::Objective_3_Completed},
    };
    // Objective i goes to row i + 1. With two on the board, slot 3 is skipped and board[1] and
    // board[0] fill rows 2 and 1. A longer board shows only its first three, though listSize holds
    // the full count.
    for (int slot = 3; slot >= 1; --slot)
        if (slot <= n) showSlot(slots[slot - 1], *board[static_cast<size_t>(slot - 1)]);
}

// An objective whose Active flag is off counts as completed, and that alone decides the marks; the
// three texts are rewritten either way.
void MenuManager::showSlot(const Slot& s, const Objective& quest) {
    show(this->*s.name, quest.ObjectiveName);
    show(this->*s.desc, quest.ObjectiveType);
    show(this->*s.reward, "Coin Award: \n" + std::to_string(quest.CoinAward));
    if (!quest.Active && this->*s.complete) (this->*s.complete)->setActive(true);
    if (this->*s.completed) (this->*s.completed)->setActive(!quest.Active);
}

}  // namespace Korvo::UI
