/*
 * Creates rock quests and, once a frame, passes those on the board to the shared completion step.
 */
#include "objectives/Rock_Objective.hpp"

#include <string>

#include "platform/scene/Entity.hpp"

void Rock_Objective::fields(engine::Fields<Rock_Objective>& f) { sharedFields(f); }

Rock_Objective& Rock_Objective::Create_Rock_Objective(int goalAmount, int coinAward) {
    auto& quest = entity().add<Rock_Objective>();
    quest.fill("Rock", Name, "Break " + std::to_string(goalAmount) + " rocks in a single run.", goalAmount,
               coinAward);
    return quest;
}

// The count itself comes from the blocks the player breaks.
void Rock_Objective::CheckProgress() {
    // Created quests are components of this same class, so only the first one on the entity may do
    // the check for them all.
    if (entity().get<Rock_Objective>() != this) return;
    RefreshConfetti();
    for (Objective* quest : board(entity()))
        if (quest->ObjectiveName == Name) Complete(*quest, true);
}
