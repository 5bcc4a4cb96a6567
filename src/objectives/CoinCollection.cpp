/*
 * Creates coin quests as further components on the same entity and measures those on the board
 * against the current run's coin counter.
 */
#include "objectives/CoinCollection.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"

void CoinCollection::fields(engine::Fields<CoinCollection>& f) { sharedFields(f); }

CoinCollection& CoinCollection::CreateCoinObjective(int goalAmount, int coinAward) {
    auto& quest = entity().add<CoinCollection>();
    quest.fill("Coin", "Coin Collecting", "Collect " + std::to_string(goalAmount) + " coins in a single run.",
               goalAmount, coinAward);
    return quest;
}

void CoinCollection::CheckProgress() {
    // The first CoinCollection on the entity updates the whole board; the others return here, so
    // the work is done once a tick.
    if (entity().get<CoinCollection>() != this) return;
    RefreshConfetti();
    for (Objective* quest : board(entity())) {
        if (quest->ObjectiveName != "Coin Collecting") continue;
        quest->CurrentAmount = Korvo::GameManager::coins;
        Complete(*quest, true);
    }
}
