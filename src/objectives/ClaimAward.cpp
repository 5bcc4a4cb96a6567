/*
 * Ties one button to one row of the quest board. Each frame it looks up the manager entity and the
 * quest in its row, and hides itself unless that quest is complete; a claim takes the quest off
 * the list kept by the board holder.
 */
#include "objectives/ClaimAward.hpp"

#include <vector>

#include "core/GameManager.hpp"
#include "objectives/Objective.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

void ClaimAward::fields(engine::Fields<ClaimAward>& f) {
    f.field("ObjIndex", &ClaimAward::ObjIndex);
    f.field("Completed_Sprite", &ClaimAward::Completed_Sprite);
    f.op("Claim", &ClaimAward::Claim);
}

void ClaimAward::findManager() {
    ManagerObject = scene().findWithTag("GameManager");
    gameManager = ManagerObject ? ManagerObject->get<Korvo::GameManager>() : nullptr;
}

Objective* ClaimAward::rowQuest() const {
    if (!ManagerObject || ObjIndex < 0) return nullptr;
    const std::vector<Objective*> board = Objective::board(*ManagerObject);
    const auto row = static_cast<size_t>(ObjIndex);
    return row < board.size() ? board[row] : nullptr;
}

void ClaimAward::onTick(float) {
    findManager();
    const Objective* quest = rowQuest();
    if (!quest || quest->Active) entity().setActive(false);
}

void ClaimAward::Claim() {
    if (!ManagerObject) findManager();
    Objective* quest = rowQuest();
    if (!quest) return;
    HolderObjective = quest;
    Objective* holder = Objective::boardHolder(*ManagerObject);
    // Erased by identity, not by ObjIndex: board() skips dead references, so a row number can
    // differ from the position in ActiveObjectives.
    std::erase_if(holder->ActiveObjectives, [quest](const engine::Ref<Objective>& q) { return q.get() == quest; });
    ++holder->claimedCount;
    entity().setActive(false);
    if (Completed_Sprite) Completed_Sprite->setActive(false);
}
