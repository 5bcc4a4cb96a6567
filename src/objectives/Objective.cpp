/*
 * Keeps the quest board: one list, held by the Objective that boardHolder finds on the entity and
 * shared by the quests there. Each tick the holder tops the list up from a fixed table through the
 * create methods of the quest kinds, and fill puts the new quest on it. CheckProgress then
 * measures, and Complete pays a quest that has reached its goal. A completed quest stays listed
 * but inactive until it is claimed.
 */
#include "objectives/Objective.hpp"

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "core/SaturatingInt.hpp"
#include "objectives/CoinCollection.hpp"
#include "objectives/HeightObjective.hpp"
#include "objectives/ObjectiveText.hpp"
#include "objectives/Rock_Objective.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace {

const char* const kCompleteSound = "event:/General SFX/NewPR";

void playConfetti(const engine::Ref<engine::Entity>& confetti) {
    if (!confetti) return;
    std::vector<engine::ParticleEffect*> effects;
    confetti->getAllInChildren(effects, true);
    for (engine::ParticleEffect* effect : effects) effect->play();
}

}  // namespace

Objective* Objective::boardHolder(const engine::Entity& holder) { return holder.get<Objective>(); }

std::vector<Objective*> Objective::board(const engine::Entity& holder) {
    std::vector<Objective*> out;
    Objective* first = boardHolder(holder);
    if (!first) return out;
    for (const engine::Ref<Objective>& quest : first->ActiveObjectives)
        if (quest) out.push_back(quest.get());
    return out;
}

void Objective::addToBoard() {
    if (Objective* first = boardHolder(entity())) first->ActiveObjectives.emplace_back(this);
}

void Objective::BlockBroken(const engine::Entity& holder) {
    for (Objective* quest : board(holder))
        if (quest->ObjectiveName == Rock_Objective::Name) quest->CurrentAmount = Korvo::saturatingAdd(quest->CurrentAmount, 1);
}

void Objective::onStart() {
    heightScript = entity().get<HeightObjective>();
    coinScript = entity().get<CoinCollection>();
    rock_objective = entity().get<Rock_Objective>();
    gameManager = entity().get<Korvo::GameManager>();
    // Mixing in a constant starts the quest draws from a different seed than the scene's own,
    // while they still depend on it.
    draws_.reseed(scene().random().seed() ^ 0x0b1ec71e5ULL);
}

void Objective::onTick(float) {
    if (boardHolder(entity()) == this) Refill();
    CheckProgress();
}

void Objective::RefreshConfetti() {
    // Without a character the earlier confetti references stand.
    if (!scene().findWithTag("Player")) return;
    confetti1 = scene().findWithTag("Confetti1");
    confetti2 = scene().findWithTag("Confetti2");
}

// Removed quests (claimed ones) leave the list at once; a dead reference
// left by a quest destroyed some other way does not hold a place either.
void Objective::Refill() {
    RefreshConfetti();
    std::erase_if(ActiveObjectives, [](const engine::Ref<Objective>& q) { return !q; });
    // At most one quest is added per call, so an empty board needs three ticks to reach three
    // quests.
    if (ActiveObjectives.size() > 2) return;
    struct Draw {
        enum Kind { coins, height, rocks } kind;
        int goal, award;
    };
    static const Draw draws[8] = {
        {Draw::coins, 25, 10},   {Draw::coins, 50, 25},   {Draw::height, 100, 25}, {Draw::height, 500, 150},
        {Draw::rocks, 50, 10},   {Draw::rocks, 75, 20},   {Draw::rocks, 100, 30},  {Draw::height, 1000, 300},
    };
    // The eight rows have indexes 0 to 7, so this relies on range leaving out its upper bound: a
    // draw of 8 picks the last row.
    const Draw& d = draws[draws_.range(1, 9) - 1];
    switch (d.kind) {
    case Draw::coins:
        if (coinScript) coinScript->CreateCoinObjective(d.goal, d.award);
        break;
    case Draw::height:
        if (heightScript) heightScript->CreateHeightObjective(d.goal, d.award);
        break;
    case Draw::rocks:
        if (rock_objective) rock_objective->Create_Rock_Objective(d.goal, d.award);
        break;
    }
}

void Objective::fill(const std::string& tag, const std::string& name, const std::string& description, int goal,
                     int award) {
    ObjectiveTag = tag;
    ObjectiveName = name;
    ObjectiveType = description;
    ObjectiveAmount = goal;
    CoinAward = award;
    Active = true;
    CurrentAmount = 0;
    addToBoard();
}

// Runs on the component doing the check, which supplies the confetti, while the state changed is
// that of `quest`. Active makes the payment happen once: a quest for 25 coins pays its 10 on the
// first call that sees 25 or more, then turns inactive, and later calls skip the block.
void Objective::Complete(Objective& quest, bool mayComplete) {
    if (mayComplete && quest.Active && quest.CurrentAmount >= quest.ObjectiveAmount) {
        Korvo::GameManager::coinsTotal = Korvo::saturatingAdd(Korvo::GameManager::coinsTotal, quest.CoinAward);
        engine::PreferencesStore& store = scene().store();
        // The award is added to the stored wallet instead of saving coinsTotal, so a difference
        // between the two is not written over.
        store.setInt(Korvo::ProfileKeys::Coins,
                     Korvo::saturatingAdd(store.getInt(Korvo::ProfileKeys::Coins, 0), quest.CoinAward));
        playConfetti(confetti1);
        playConfetti(confetti2);
        Korvo::UI::Korvo_UI_Manager::EventSound(scene(), kCompleteSound);
        quest.Active = false;
        if (Objective* holder = boardHolder(entity())) ++holder->completedCount;
        if (auto* line = scene().findObjectOfType<ObjectiveText>()) line->DisplayText(quest.CoinAward);
    }
    // Outside the block above, so a quest completed on an earlier tick gets the text as well.
    if (!quest.Active) quest.ObjectiveType = CompleteText;
}
