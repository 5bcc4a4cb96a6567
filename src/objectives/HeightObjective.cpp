#include "objectives/HeightObjective.hpp"

#include <string>

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Rounding.hpp"

void HeightObjective::fields(engine::Fields<HeightObjective>& f) { sharedFields(f); }

const char* HeightObjective::titleFor(int goalAmount) {
    return goalAmount < 1000 ? "Reaching New Heights" : "Reaching the Heavens";
}

HeightObjective& HeightObjective::CreateHeightObjective(int goalAmount, int coinAward) {
    auto& quest = entity().add<HeightObjective>();
    quest.fill("Height", titleFor(goalAmount),
               "Reach a height of " + std::to_string(goalAmount) + " meters in a single run.", goalAmount,
               coinAward);
    return quest;
}

// Without the reference point nothing is measured and nothing completes;
// without the character the last measure stands. Completing also needs the
// confetti to be in the scene.
void HeightObjective::CheckProgress() {
    if (entity().get<HeightObjective>() != this) return;
    RefreshConfetti();
    heightObject = scene().findWithTag("Height");
    player = scene().findWithTag("Player");
    for (Objective* quest : board(entity())) {
        if (quest->ObjectiveName != titleFor(0) && quest->ObjectiveName != titleFor(1000)) continue;
        if (heightObject && player)
            quest->CurrentAmount = engine::roundToInt((player->position() - heightObject->position()).length());
        Complete(*quest, heightObject && confetti1);
    }
}
