#include "app/Stats.hpp"

#include "app/TutorialProgress.hpp"

#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "objectives/Objective.hpp"
#include "pickups/InventorySlot.hpp"
#include "pickups/PlayTally.hpp"
#include "platform/host/Game.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"
#include "player/PlayerController.hpp"
#include "tutorial/Tutorial.hpp"

namespace quimbly {

namespace {

// What the character is doing, in a word: a script looking for a moment to
// show (a wall hold, a jetpack flight) reads it.
const char* stateOf(const PlayerController& c) {
    if (c.playerIsDead) return "dead";
    if (c.movementType == PlayerController::MovementType::jetpack) return "jetpack";
    if (c.holdingWall()) return "holding";
    return c.grounded ? "grounded" : "airborne";
}

// The run's figures: its height and coins, the wallet, and where the
// character is ("none" without one, as on a title screen).
void printRun(std::ostream& out, engine::Game& game) {
    using Korvo::GameManager;
    out << "score: " << GameManager::score << "\n"
        << "highScore: " << GameManager::highScore << "\n"
        << "run coins: " << GameManager::coins << "\n"
        << "stored coins: " << game.store().getInt(Korvo::ProfileKeys::Coins, 0) << "\n";
    const engine::Entity* character = game.scene().findWithTag("Player");
    const PlayerController* controller = character ? character->get<PlayerController>() : nullptr;
    // The controller counts deaths from -1; people count them from 0.
    if (controller) out << "deaths: " << controller->deaths + 1 << "\n" << "player state: " << stateOf(*controller) << "\n";
    else out << "deaths: none\nplayer state: none\n";
    if (character) {
        const engine::Vec3 p = character->position();
        out << "player position: " << p.x << ", " << p.y << "\n";
    } else {
        out << "player position: none\n";
    }
    out << "player shielded: " << (controller ? (controller->shielded ? "yes" : "no") : "none") << "\n";
    out << "time scale: " << game.time().timeScale << "\n";
}

// The gems and the powerup stock, and what the inventory's slots show of it
// ("none" where no slot is on the screen).
void printStock(std::ostream& out, engine::Game& game) {
    using Korvo::GameManager;
    out << "gems: " << GameManager::gems << "\n"
        << "stock: jetpack " << GameManager::jetPackPowerups << ", shield " << GameManager::shieldPowerups
        << ", ghost " << GameManager::ghostPowerups << ", tnt " << GameManager::tntPowerups << ", magnet "
        << GameManager::magnetPowerups << "\n";
    std::string shown;
    for (const InventorySlot* slot : game.scene().findObjectsOfType<InventorySlot>()) {
        const engine::Label* label = slot->UsesText ? slot->UsesText->get<engine::Label>() : nullptr;
        if (!label) continue;
        shown += (shown.empty() ? "" : ", ") + slot->entity().name() + " " + label->text;
    }
    out << "inventory shown: " << (shown.empty() ? std::string("none") : shown) << "\n";
}

// The session's pickups and hazards, counted on the game manager's entity;
// none where the first scene had no tally.
void printTally(std::ostream& out, engine::Game& game) {
    const PlayTally* tally = PlayTally::of(game.scene());
    if (!tally) {
        out << "coins collected: none\n";
        return;
    }
    out << "coins collected: " << tally->coinsCollected << "\n"
        << "coins lost: " << tally->coinsLost << "\n"
        << "crates jetpack: " << tally->jetpackCrates << "\n"
        << "crates tnt: " << tally->tntCrates << "\n"
        << "crates magnet: " << tally->magnetCrates << "\n"
        << "crates shield: " << tally->shieldCrates << "\n"
        << "crates ghost: " << tally->ghostCrates << "\n"
        << "level switches: " << tally->levelSwitches << "\n"
        << "burns: " << tally->burns << "\n"
        << "spike hits: " << tally->spikeHits << "\n"
        << "ice melted: " << tally->iceMelted << "\n"
        << "items spent: " << tally->itemsSpent << "\n"
        << "coins paid: " << tally->coinsPaid << "\n";
}

// The game around the runs: the upgrade levels, the objective board and how
// far the tutorial has come ("none" where a scene has no such thing).
void printProgress(std::ostream& out, engine::Game& game) {
    using Korvo::GameManager;
    if (const GameManager* m = GameManager::instance.get())
        out << "upgrade levels: jetpack " << m->jetUpgrades << ", magnet " << m->magnetUpgrades << ", shield "
            << m->shieldUpgrades << ", tnt " << m->TNTUpgrades << ", ghost " << m->ghostUpgrades << "\n";
    else out << "upgrade levels: none\n";
    const Objective* board = GameManager::instance ? Objective::boardHolder(GameManager::instance->entity()) : nullptr;
    if (board) {
        int done = 0;
        const std::vector<Objective*> quests = Objective::board(board->entity());
        for (const Objective* q : quests) done += q->Active ? 0 : 1;
        out << "objectives on the board: " << quests.size() << " (" << done << " complete)\n"
            << "objectives completed: " << board->completedCount << "\n"
            << "objectives claimed: " << board->claimedCount << "\n";
    } else {
        out << "objectives on the board: none\nobjectives completed: none\nobjectives claimed: none\n";
    }
    const auto lesson = [](int stage) {
        return stage >= 1 && stage <= 7 ? std::to_string(stage) : std::string("finished");
    };
    if (const Tutorial* tutorial = game.scene().findObjectOfType<Tutorial>())
        out << "tutorial lesson: " << lesson(tutorial->currentStage) << "\n";
    else out << "tutorial lesson: none\n";
    // The furthest lesson of the session, also once the tutorial has handed over to a run.
    const TutorialProgress* progress = game.scene().findObjectOfType<TutorialProgress>();
    out << "tutorial lesson reached: " << (progress && progress->furthest > 0 ? lesson(progress->furthest) : std::string("none"))
        << "\n";
}

}  // namespace

void printStats(std::ostream& out, engine::Game& game) {
    const engine::GameStats& s = game.stats();
    out << "frames: " << s.frames << "\n"
        << "physics steps: " << s.physicsSteps << "\n"
        << "scene: " << game.scene().activeSceneName() << "\n"
        << "live entities: " << game.scene().liveEntityCount() << "\n"
        << "max live entities: " << s.maxLiveEntities << "\n"
        << "game time: " << game.time().time << "\n";
    printRun(out, game);
    printStock(out, game);
    printTally(out, game);
    printProgress(out, game);
}

}  // namespace quimbly
