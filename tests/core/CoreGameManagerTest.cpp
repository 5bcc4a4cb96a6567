// The game manager: score and best height from the character's height, the
// run's accounting once its character has gone, the saved profile and the
// upgrade ladders, the wallet and stock operations, and the single instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Analytics.hpp"
#include "player/PlayerController.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"

using Korvo::GameManager;
using quimbly::test::TestGame;

namespace {

// The tracker's parameters come in two kinds: the three with "counter" name a value of the manager
// that is looked up when the event is sent, and "build" carries a fixed text. The end-of-run test
// looks for all four in the recorded event. The three avalanche fields refer to templates that
// load() hands over through kAvalanches.
const std::string kManager = R"(
  { "name": "GameManager", "tag": "GameManager", "components": [
      { "type": "GameManager", "Avalanche0": "#templates/av0", "Avalanche3": "#templates/av3",
        "Avalanche5": "#templates/av5" },
      { "type": "AnalyticsEventTracker", "eventName": "run_end", "parameters": [
          { "name": "blocks", "counter": "blocksDestroyed" },
          { "name": "blocksTotal", "counter": "blocksDestroyedTotal" },
          { "name": "coins", "counter": "coins" },
          { "name": "build", "value": "test" } ] } ] })";
const std::string kPlayer = R"({ "name": "Player", "tag": "Player" })";
// The height of 40 is the base of the avalanche test: 40 plus 16 gives the expected drop height of
// 56.
const std::string kCamera = R"({ "name": "Camera", "tag": "MainCamera", "position": [0, 40] })";
// Each template holds an entity with a name of its own, so a test can tell from the spawned root
// which level's avalanche was chosen.
const std::vector<std::pair<std::string, std::string>> kAvalanches = {
    {"templates/av0", R"({ "name": "Avalanche0" })"},
    {"templates/av3", R"({ "name": "Avalanche3" })"},
    {"templates/av5", R"({ "name": "Avalanche5" })"},
};

// A comma goes before each entity but the first, because the list is still empty only then. Two
// entities a and b give { "entities": [a,b] }, and no entities give an empty array.
std::string sceneOf(std::initializer_list<std::string> entities) {
    std::string list;
    for (const std::string& e : entities) list += (list.empty() ? "" : ",") + e;
    return R"({ "entities": [)" + list + "] }";
}

class CoreGameManager : public ::testing::Test {
protected:
    // Score, coins, gems and the instance pointer are static and outlive a test, so they are
    // cleared before a scene is loaded. Without this a test would start with the totals of the one
    // before it.
    CoreGameManager() {
        GameManager::resetProcessState();
    }
    void load(std::initializer_list<std::string> entities) { t.loadInline(sceneOf(entities), kAvalanches); }
    // There is no null check here: call it only after a scene with a manager has been loaded.
    GameManager& manager() { return *GameManager::instance.get(); }
    // The authored player has no components. A test that needs a controller adds it after load()
    // and before the first frame, so that it is there when the manager's start hands out the
    // ladder values.
    PlayerController& givePlayerAController() { return t.entity("Player").add<PlayerController>(); }
    void standAt(float y) { t.entity("Player").setPosition({0, y, 0}); }

    TestGame t;
};

// ---- score and best height ---------------------------------------------------------------

TEST_F(CoreGameManager, ScoreFollowsTheCharactersBestHeightRoundedHalfToEvenAndStoresTheBestAtOnce) {
    load({kManager, kPlayer});
    struct Step {
        float height;
        int score;
        int stored;
    };
    // The rows share one run, so their order matters: the 12 expected at height 3 is carried over
    // from the row before. The first row tells the rounding modes apart, since rounding halves up
    // would give 11 for 10.5.
    const Step steps[] = {
        {10.5f, 10, 10},  // a half rounds to the even neighbour
        {10.4f, 10, 10},  // above the score, rounds back to it: nothing changes
        {11.5f, 12, 12},
        {3.0f, 12, 12},   // the score never falls during a run
    };
    for (const Step& s : steps) {
        standAt(s.height);
        t.frames(1);
        EXPECT_EQ(GameManager::score, s.score) << "at height " << s.height;
        EXPECT_EQ(t.store().getInt("HighestReach"), s.stored) << "at height " << s.height;
    }
    // The character stands at 3 by now, so both values follow the run's peak and not the present
    // height.
    EXPECT_EQ(GameManager::lastScore, 12);
    EXPECT_EQ(GameManager::highScore, 12);
}

TEST_F(CoreGameManager, AStoredBestHeightAboveTheRunIsLeftAlone) {
    // Stored before the load, so that the manager finds it when it starts. The run reaches 20,
    // which is below 500, so the score rises while the key stays as it was.
    t.store().setInt("HighestReach", 500);
    load({kManager, kPlayer});
    standAt(20);
    t.frames(2);
    EXPECT_EQ(GameManager::score, 20);
    EXPECT_EQ(t.store().getInt("HighestReach"), 500);
}

TEST_F(CoreGameManager, ARunThatNeverClimbsAboveHalfAMetreKeepsScoreZeroAndTheLastScore) {
    load({kManager, kPlayer});
    GameManager::lastScore = 7;
    // The half rounds to the even neighbour 0, which does not beat the score of 0, so neither the
    // last score nor the store is touched.
    standAt(0.5f);
    t.frames(3);
    EXPECT_EQ(GameManager::score, 0);
    EXPECT_EQ(GameManager::lastScore, 7);
    // Asks whether the key was ever written, which a comparison with 0 could not tell from a
    // stored 0.
    EXPECT_FALSE(t.store().hasKey("HighestReach"));
}

// ---- the end of a run --------------------------------------------------------------------

TEST_F(CoreGameManager, ARunIsAccountedExactlyOnceInTheFirstFrameAfterItsCharacterHasGone) {
    load({kManager, kPlayer});
    // The manager has to see the character once. A run that was never seen to begin is not
    // accounted when there is no character.
    t.frames(1);
    ASSERT_FALSE(manager().gameOver);
    GameManager::coins = 7;
    GameManager::coinsTotal = 100;
    manager().blocksDestroyed = 3;
    manager().jetPickup = 2;

    // The next frame finds the character gone and closes the run: 100 + 7 coins make 107, the 7 is
    // kept as the last run's coins, and the run's own counters go back to 0.
    t.scene().destroy(t.entity("Player"));
    t.frames(1);
    EXPECT_EQ(GameManager::coinsTotal, 107);
    EXPECT_EQ(GameManager::lastCoins, 7);
    EXPECT_EQ(GameManager::coins, 0);
    EXPECT_EQ(manager().blocksDestroyed, 0);
    EXPECT_EQ(manager().blocksDestroyedTotal, 3);
    EXPECT_EQ(manager().jetPickupTotal, 2);
    EXPECT_TRUE(manager().gameOver);
    // The event reports the run's tally and the total, taken before the tally is cleared.
    const auto& events = t.analytics().recorded();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find(R"("event":"run_end")"), std::string::npos) << events[0];
    // The 3 in both block fields fixes the order of the steps: the run is added to the total
    // first, then the event is sent, then the tally is cleared. Clearing before sending would
    // report 0 blocks.
    EXPECT_NE(events[0].find(R"("blocks":3)"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find(R"("blocksTotal":3)"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find(R"("coins":7)"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find(R"("build":"test")"), std::string::npos) << events[0];

    GameManager::coins = 5;  // frames without a character add nothing more
    // If each frame without a character closed a run again, the total would grow to 112 and a
    // second event would be recorded.
    t.frames(10);
    EXPECT_EQ(GameManager::coinsTotal, 107);
    EXPECT_EQ(GameManager::lastCoins, 7);
    EXPECT_EQ(t.analytics().recorded().size(), 1u);
}

TEST_F(CoreGameManager, NothingIsAccountedBeforeAFirstCharacterHasBeenSeen) {
    load({kManager});
    // These coins would move to the total if a missing character alone counted as the end of a
    // run.
    GameManager::coins = 5;
    t.frames(5);
    EXPECT_EQ(GameManager::coinsTotal, 0);
    EXPECT_EQ(GameManager::lastCoins, 0);
    EXPECT_TRUE(t.analytics().recorded().empty());
}

TEST_F(CoreGameManager, AnInactiveCharacterIsNotARun) {
    load({kManager, R"({ "name": "Player", "tag": "Player", "active": false, "position": [0, 30] })"});
    t.frames(3);
    EXPECT_TRUE(manager().gameOver);
    EXPECT_EQ(GameManager::score, 0);
    // Searching the roots by name reaches the player while it is still inactive. Once active, it
    // starts a run at its authored height of 30.
    for (engine::Entity* root : t.scene().roots())
        if (root->name() == "Player") root->setActive(true);
    t.frames(2);
    EXPECT_FALSE(manager().gameOver);
    EXPECT_EQ(GameManager::score, 30);
}

TEST_F(CoreGameManager, AManagerWithoutATrackerStillClosesTheRunAndSaysSo) {
    load({R"({ "name": "GameManager", "tag": "GameManager", "components": [ { "type": "GameManager" } ] })", kPlayer});
    t.frames(1);
    // The coins must reach the total even though no event can be sent: the missing tracker is
    // logged as an error and does not stop the accounting.
    GameManager::coins = 4;
    t.scene().destroy(t.entity("Player"));
    t.frames(1);
    EXPECT_EQ(GameManager::coinsTotal, 4);
    EXPECT_TRUE(t.log().contains(engine::log::Level::Error, "no AnalyticsEventTracker"));
}

// ---- one manager per process ---------------------------------------------------------------

TEST_F(CoreGameManager, ASecondManagerInAReloadedSceneRemovesItselfAndTheFirstKeepsCounting) {
    load({kManager, kPlayer});
    t.frames(1);
    // The address is kept to show that the very same object survives the reload, and not a copy
    // with equal values. The 4 blocks and 9 coins belong to a run still open when the scene goes.
    GameManager* first = &manager();
    first->blocksDestroyed = 4;
    GameManager::coins = 9;

    t.scene().loadScene("Inline");
    t.frames(1);  // the load
    t.frames(1);  // the first frame of the new scene: the old run is closed, the new character found

    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(t.scene().findAllWithTag("GameManager").size(), 1u);
    EXPECT_EQ(first->blocksDestroyedTotal, 4);
    EXPECT_EQ(GameManager::coinsTotal, 9);
    // Although the old run has just been closed, the flag is false again, because the same frame
    // found the new scene's character.
    EXPECT_FALSE(first->gameOver);
    EXPECT_EQ(first->player.get(), t.scene().findWithTag("Player"));
}

// ---- the saved profile and the ladders ---------------------------------------------------

struct LadderCase {
    // Stored for the shield, jet pack, magnet and ghost ladders alike, so that one row checks a
    // rung of each.
    int level;
    int shieldDuration, shieldUses, jetPackDuration, jetPackSpeed, playerGravity, magnetDuration, magnetRange,
        ghostDuration;
};

TEST_F(CoreGameManager, StartLoadsTheProfileAndClimbsEachLadderUpToItsStoredLevel) {
    // Level 0 is already a rung with values of its own and not the absence of a power-up. The rows
    // for 5 and 7 must stay equal, as the last rung is also the answer for higher levels.
    const LadderCase cases[] = {
        {0, 15, 1, 5, 11, 1, 7, 10, 4},
        {3, 60, 2, 7, 15, 1, 30, 20, 12},
        {5, 999999999, 3, 10, 20, 1, 60, 999999999, 20},
        {7, 999999999, 3, 10, 20, 1, 60, 999999999, 20},  // above 5 counts as 5
    };
    for (const LadderCase& c : cases) {
        // The static state is shared between games, so each case clears it before it builds a game
        // of its own; the fixture's game stays unused here.
        GameManager::resetProcessState();
        TestGame game;
        for (const char* key : {"ShieldUpgrades", "JetPackUpgrades", "MagnetUpgrades", "GhostUpgrades"})
            game.store().setInt(key, c.level);
        game.loadInline(sceneOf({kManager, kPlayer}), kAvalanches);
        PlayerController& pc = game.entity("Player").add<PlayerController>();
        // The start that reads the levels runs within this frame, which is why both the stored
        // levels and the controller have to be in place before it.
        game.frames(1);
        const GameManager& m = *GameManager::instance.get();
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(m.shieldDuration, c.shieldDuration);
        EXPECT_EQ(m.shieldUses, c.shieldUses);
        EXPECT_EQ(m.jetPackDuration, c.jetPackDuration);
        EXPECT_EQ(m.jetPackSpeed, c.jetPackSpeed);
        EXPECT_EQ(m.playerGravity, c.playerGravity);
        EXPECT_EQ(m.magnetDuration, c.magnetDuration);
        EXPECT_EQ(m.magnetRange, c.magnetRange);
        EXPECT_EQ(m.GhostDuration, c.ghostDuration);
        // The character receives every value as it is set.
        EXPECT_EQ(pc.shieldDuration, static_cast<float>(c.shieldDuration));
        EXPECT_EQ(pc.shieldUses, c.shieldUses);
        EXPECT_EQ(pc.jetpackDuration, static_cast<float>(c.jetPackDuration));
        // Some values change their name on the way: jetPackSpeed becomes jetpackMaxSpeed,
        // playerGravity becomes jetpackGravity and magnetDuration becomes coinMagDuration.
        EXPECT_EQ(pc.jetpackMaxSpeed, static_cast<float>(c.jetPackSpeed));
        EXPECT_EQ(pc.jetpackGravity, static_cast<float>(c.playerGravity));
        EXPECT_EQ(pc.coinMagDuration, static_cast<float>(c.magnetDuration));
        EXPECT_EQ(pc.magnetRange, c.magnetRange);
        EXPECT_EQ(pc.ghostDuration, static_cast<float>(c.ghostDuration));
    }
}

TEST_F(CoreGameManager, ANegativeStoredLevelLeavesThatPowerupAlone) {
    for (const char* key : {"ShieldUpgrades", "JetPackUpgrades", "MagnetUpgrades", "GhostUpgrades"})
        t.store().setInt(key, -1);
    load({kManager, kPlayer});
    PlayerController& pc = givePlayerAController();
    t.frames(1);
    // A fresh controller supplies the expected values, so the test keeps holding when the defaults
    // change.
    const PlayerController defaults;
    // A level of -1 lies below rung 0, so no rung is applied: the manager's fields stay 0, and
    // those zeros are not copied over the controller's defaults.
    EXPECT_EQ(manager().shieldDuration, 0);
    EXPECT_EQ(manager().shieldUses, 0);
    EXPECT_EQ(manager().jetPackDuration, 0);
    EXPECT_EQ(manager().jetPackSpeed, 0);
    EXPECT_EQ(manager().magnetRange, 0);
    EXPECT_EQ(manager().GhostDuration, 0);
    EXPECT_EQ(pc.shieldDuration, defaults.shieldDuration);
    EXPECT_EQ(pc.jetpackDuration, defaults.jetpackDuration);
    EXPECT_EQ(pc.jetpackMaxSpeed, defaults.jetpackMaxSpeed);
    EXPECT_EQ(pc.jetpackGravity, defaults.jetpackGravity);
    EXPECT_EQ(pc.coinMagDuration, defaults.coinMagDuration);
    EXPECT_EQ(pc.ghostDuration, defaults.ghostDuration);
}

TEST_F(CoreGameManager, StartLoadsGemsStockAndLevelsButNotCoins) {
    auto& s = t.store();
    s.setInt("Gems", 12);
    // Coins are in the store too, but the start does not take them over: the total is expected to
    // stay 0.
    s.setInt("Coins", 999);
    // The five stocks get five different numbers, so that two swapped keys would show.
    s.setInt("JetPackPowerups", 1);
    s.setInt("GhostPowerups", 2);
    s.setInt("TntPowerups", 3);
    s.setInt("MagnetPowerups", 4);
    s.setInt("ShieldPowerups", 5);
    s.setInt("TNTUpgrades", 2);
    load({kManager});
    t.frames(1);
    EXPECT_EQ(GameManager::gems, 12);
    EXPECT_EQ(GameManager::coinsTotal, 0);
    EXPECT_EQ(GameManager::jetPackPowerups, 1);
    EXPECT_EQ(GameManager::ghostPowerups, 2);
    EXPECT_EQ(GameManager::tntPowerups, 3);
    EXPECT_EQ(GameManager::magnetPowerups, 4);
    EXPECT_EQ(GameManager::shieldPowerups, 5);
    EXPECT_EQ(manager().TNTUpgrades, 2);
    // Without a character the manager keeps the ladder values for the next one.
    EXPECT_EQ(manager().shieldDuration, 15);
}

TEST_F(CoreGameManager, UpgradeSavesTheLevelsAndCopiesOnlyParametersThatAreSet) {
    load({kManager, kPlayer});
    PlayerController& pc = givePlayerAController();
    t.frames(1);  // every level 0
    // The -1 marks each field, so that a value written by Upgrade can be told from one left alone.
    pc.shieldDuration = pc.jetpackDuration = pc.jetpackMaxSpeed = pc.jetpackGravity = pc.coinMagDuration =
        pc.ghostDuration = -1;
    pc.shieldUses = pc.magnetRange = -1;

    // The jet level is raised without climbing its ladder. The values Upgrade copies below are
    // still those of the level 0 row, 5 and 11 for the jet pack, so a changed level does not
    // recompute them.
    manager().jetUpgrades = 1;
    manager().TNTUpgrades = 4;
    manager().Upgrade();
    EXPECT_EQ(pc.shieldDuration, 15);
    EXPECT_EQ(pc.shieldUses, 1);
    EXPECT_EQ(pc.jetpackDuration, 5);
    EXPECT_EQ(pc.jetpackMaxSpeed, 11);
    EXPECT_EQ(pc.jetpackGravity, 1);
    EXPECT_EQ(pc.coinMagDuration, 7);
    EXPECT_EQ(pc.ghostDuration, -1);  // ghost level 0: not copied
    EXPECT_EQ(pc.magnetRange, -1);    // the range reaches the character at its next start
    EXPECT_EQ(t.store().getInt("JetPackUpgrades"), 1);
    EXPECT_EQ(t.store().getInt("TNTUpgrades"), 4);
    // The ghost level is saved even though its duration was not copied.
    EXPECT_TRUE(t.store().hasKey("GhostUpgrades"));

    manager().ghostUpgrades = 2;
    // None of the ghost durations in the ladder cases is 9, so its arrival shows that Upgrade
    // copies the field as it stands.
    manager().GhostDuration = 9;
    manager().Upgrade();
    EXPECT_EQ(pc.ghostDuration, 9);
    EXPECT_EQ(t.store().getInt("GhostUpgrades"), 2);
}

// ---- wallet and stock ----------------------------------------------------------------------

TEST_F(CoreGameManager, GemsAreSavedOnEveryChangeWithNoLowerBound) {
    load({kManager});
    t.frames(1);
    GameManager::AddGems(5);
    EXPECT_EQ(t.store().getInt("Gems"), 5);
    EXPECT_TRUE(t.log().contains("Gem count (playerPrefs)5"));
    EXPECT_TRUE(t.log().contains("Gem count (GameManager)5"));
    // 5 - 8 leaves -3, and the negative count is stored like any other.
    GameManager::subtractGems(8);
    EXPECT_EQ(GameManager::gems, -3);
    EXPECT_EQ(t.store().getInt("Gems"), -3);
}

TEST_F(CoreGameManager, GemsStopAtTheIntLimitsInsteadOfWrapping) {
    load({kManager});
    t.frames(1);
    // The sum would be 2147484000, 353 above the largest int. Signed overflow is undefined in C++,
    // so the result has to be held at the limit and not left to wrap.
    GameManager::gems = 2147483000;
    GameManager::AddGems(1000);
    EXPECT_EQ(GameManager::gems, 2147483647);
    GameManager::gems = -2147483000;
    GameManager::subtractGems(1000);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // plain literal.
    EXPECT_EQ(GameManager::gems, -2147483647 - 1);
}

TEST_F(CoreGameManager, EachAddPowerupAddsOneAndSavesItUnderItsKey) {
    struct Case {
        // The functions and counters are static members, so plain pointers reach them without a
        // manager object.
        void (*add)();
        int* stock;
        const char* key;
    };
    const Case cases[] = {
        {&GameManager::AddJetPowerup, &GameManager::jetPackPowerups, "JetPackPowerups"},
        {&GameManager::AddShieldPowerup, &GameManager::shieldPowerups, "ShieldPowerups"},
        {&GameManager::AddGhostPowerup, &GameManager::ghostPowerups, "GhostPowerups"},
        {&GameManager::AddTntPowerup, &GameManager::tntPowerups, "TntPowerups"},
        {&GameManager::AddMagnetPowerup, &GameManager::magnetPowerups, "MagnetPowerups"},
    };
    load({kManager});
    t.frames(1);
    for (const Case& c : cases) {
        *c.stock = 2;
        // The stock starts at 2, so a result of 3 proves that one was added to what was there.
        c.add();
        EXPECT_EQ(*c.stock, 3) << c.key;
        EXPECT_EQ(t.store().getInt(c.key), 3) << c.key;
    }
}

TEST_F(CoreGameManager, CoinAndScorePassHandsTheRunToTheDisplay) {
    // No scene is loaded: both ends of the hand-over are static, so it works without a manager.
    // The score arrives as the display's climbed distance.
    GameManager::coins = 33;
    GameManager::score = 120;
    GameManager::CoinAndScorePass();
    EXPECT_EQ(Korvo::UI::Korvo_UI_Manager::newCoins, 33);
    EXPECT_EQ(Korvo::UI::Korvo_UI_Manager::climbedDistance, 120);
}

// ---- the avalanche ---------------------------------------------------------------------------

TEST_F(CoreGameManager, TheAvalancheOfTheStoredTntLevelFallsSixteenAboveTheCameraOncePerUse) {
    t.store().setInt("TNTUpgrades", 3);
    load({kManager, kCamera});
    t.frames(1);
    manager().Avalanche();
    manager().Avalanche();
    // Counts the roots of one name and checks each one's place on the way. No frame runs between
    // the drop and this check, so the position is still the spawn point, 40 + 16 = 56.
    auto spawned = [&](const std::string& name) {
        int n = 0;
        for (engine::Entity* root : t.scene().roots())
            if (root->name() == name) {
                ++n;
                EXPECT_EQ(root->position(), (engine::Vec3{0, 56, 0}));
            }
        return n;
    };
    EXPECT_EQ(spawned("Avalanche3"), 2);
    EXPECT_EQ(spawned("Avalanche0") + spawned("Avalanche5"), 0);
}

TEST_F(CoreGameManager, ALevelOutsideTheLaddersDropsNothing) {
    load({kManager, kCamera});
    t.frames(1);
    const size_t before = t.scene().liveEntityCount();
    // One level below and one above the range of 0 to 5. Set on the field directly, 6 is not
    // treated as 5, as a high stored level is by the upgrade ladders. Counting all live entities
    // catches a spawn under any name.
    for (int level : {-1, 6}) {
        manager().TNTUpgrades = level;
        manager().Avalanche();
    }
    EXPECT_EQ(t.scene().liveEntityCount(), before);
}

// ---- the restart wait -----------------------------------------------------------------------

TEST_F(CoreGameManager, DeathWaitLoadsTheMainLevelAfterAFiftiethOfASecondOfGameTime) {
    auto files = kAvalanches;
    // The scene is empty, so a manager that is alive after the load can only be the one from
    // before it.
    files.push_back({"scenes/MainLevel", R"({ "name": "MainLevel", "entities": [] })"});
    t.loadInline(sceneOf({kManager}), files);
    t.frames(1);
    manager().startSequence(manager().Death_Wait());
    // Two frames already exceed the wait of 0.02 s, yet the old scene is still active; the change
    // shows within the next two frames.
    t.frames(2);  // 0.033 s
    EXPECT_EQ(t.scene().activeSceneName(), "Inline");
    t.frames(2);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
    EXPECT_TRUE(GameManager::instance.alive()) << "the manager outlives the load";
}

}  // namespace
