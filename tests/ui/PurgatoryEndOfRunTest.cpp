// The one way a run ends: coins banked, a moment of slow motion, the level
// loaded again.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "PauseFixture.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "world/CubesFalling.hpp"

namespace {

using Korvo::GameManager;

class PurgatoryEndOfRun : public pausetest::PauseFixture {
protected:
    // Frames of 1/60 s at time scale 0.1: 0.05 game seconds take 30 frames.
    static constexpr int kFramesToLoad = 30;
};

TEST_F(PurgatoryEndOfRun, GivingUpBanksTheRunsCoinsAndReloadsTheLevelAfterAMomentOfSlowMotion) {
    t.store().setInt("Coins", 100);
    GameManager::coins = 25;
    purgatory().Pause();
    t.frames(1);
    engine::Ref<engine::Entity> oldScreen(&t.entity("Purgatory"));

    purgatory().StopGame("MainLevel");
    EXPECT_EQ(storedCoins(), 125);
    EXPECT_EQ(GameManager::coins, 25) << "the run's counter is left for the game manager";
    EXPECT_FALSE(purgatory().gameIsPaused);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    EXPECT_EQ(musicPaused(), 0);
    EXPECT_EQ(coinDisplay(), DisplayType::coinTotal);
    EXPECT_TRUE(animator("DeathCircle").isTriggerSet("Death Final"));

    t.frames(kFramesToLoad - 5);
    EXPECT_TRUE(oldScreen.alive()) << "still in slow motion";
    t.frames(10);
    EXPECT_FALSE(oldScreen.alive()) << "the level was loaded again";
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(GameManager::startNextGameInstantly);
}

// A wallet near the int limit stays at it, and one stored below zero (which
// the game never writes) counts as empty.
TEST_F(PurgatoryEndOfRun, BankedCoinsStopAtTheIntLimitAndANegativeWalletCountsAsEmpty) {
    struct Case { int stored; int run; int banked; };
    for (const Case c : {Case{INT_MAX - 10, 25, INT_MAX}, Case{-5, 25, 25}, Case{INT_MIN, 25, 25}}) {
        t.store().setInt("Coins", c.stored);
        GameManager::coins = c.run;
        purgatory().StopGame("MainLevel");
        EXPECT_EQ(storedCoins(), c.banked) << c.stored;
        t.frames(kFramesToLoad + 10);  // the level loaded again, with a screen of its own
    }
}

TEST_F(PurgatoryEndOfRun, TheOverlayShowsTheFinalDeathInsteadOfDeathOrLife) {
    animator("DeathCircle").setTrigger("Death");
    animator("DeathCircle").setTrigger("Life");
    purgatory().StopGame("MainLevel");
    EXPECT_FALSE(animator("DeathCircle").isTriggerSet("Death"));
    EXPECT_FALSE(animator("DeathCircle").isTriggerSet("Life"));
    EXPECT_TRUE(animator("DeathCircle").isTriggerSet("Death Final"));
}

struct SceneCase {
    const char* asked;
    const char* loaded;
};

TEST_F(PurgatoryEndOfRun, OnlyTheTutorialIsLoadedByNameAnythingElseLoadsTheLevel) {
    const std::vector<SceneCase> cases = {
        {"Tutorial", "Tutorial"}, {"MainLevel", "MainLevel"}, {"TitleScreen", "MainLevel"}, {"", "MainLevel"}};
    for (const SceneCase& c : cases) {
        t.scene().loadSceneNow("MainLevel");
        controller().setEnabled(false);
        t.frames(1);
        engine::Ref<engine::Entity> oldScreen(&t.entity("Purgatory"));
        purgatory().StopGame(c.asked);
        t.frames(kFramesToLoad + 5);
        EXPECT_FALSE(oldScreen.alive()) << c.asked;
        EXPECT_EQ(t.scene().activeSceneName(), c.loaded) << c.asked;
    }
}

TEST_F(PurgatoryEndOfRun, RestartAsksForTheNextRunToStartAtOnce) {
    GameManager::coins = 9;
    purgatory().RestartGame();
    EXPECT_TRUE(GameManager::startNextGameInstantly);
    EXPECT_EQ(storedCoins(), 9);
    t.frames(kFramesToLoad + 5);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
}

// The countdown may run out in the very frame the player presses quit.
TEST_F(PurgatoryEndOfRun, ARunIsEndedAndItsCoinsBankedOnlyOnce) {
    GameManager::coins = 40;
    purgatory().StopGame("MainLevel");
    purgatory().StopGame("Tutorial");
    purgatory().RestartGame();
    EXPECT_EQ(storedCoins(), 40);
    EXPECT_FALSE(GameManager::startNextGameInstantly);
    t.frames(kFramesToLoad + 5);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
}

// A death sequence that reaches the screen while the run is being ended must
// not freeze the game: the load waits on game time.
TEST_F(PurgatoryEndOfRun, TheScreenDoesNotReopenWhileTheRunIsBeingEnded) {
    engine::Ref<engine::Entity> oldScreen(&t.entity("Purgatory"));
    purgatory().StopGame("MainLevel");
    t.frames(3);
    purgatory().Pause();
    EXPECT_FALSE(purgatory().gameIsPaused);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    t.frames(kFramesToLoad + 5);
    EXPECT_FALSE(oldScreen.alive());
}

TEST_F(PurgatoryEndOfRun, LeavingALaterThemePlaysTheThemeSwitchSound) {
    for (const auto level : {CubesFalling::LevelType::mineshaft, CubesFalling::LevelType::factory}) {
        t.scene().loadSceneNow("MainLevel");
        controller().setEnabled(false);
        engine::Entity& manager = t.scene().createEntity("LevelManager");
        manager.setTag("LevelManager");
        CubesFalling& spawner = manager.add<CubesFalling>();
        spawner.setEnabled(false);  // only its theme matters here
        spawner.currentLevel = level;
        t.frames(1);
        const int before = soundsStarted("event:/Music/Level_Switch_Factory");
        purgatory().StopGame("MainLevel");
        EXPECT_EQ(soundsStarted("event:/Music/Level_Switch_Factory") - before,
                  level == CubesFalling::LevelType::mineshaft ? 0 : 1);
        t.frames(kFramesToLoad + 5);
    }
}

}  // namespace
