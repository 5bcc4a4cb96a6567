#include "app/Stats.hpp"

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "pickups/PlayTally.hpp"
#include "platform/host/Game.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "player/PlayerController.hpp"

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
    out << "time scale: " << game.time().timeScale << "\n";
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
    printTally(out, game);
}

}  // namespace quimbly
