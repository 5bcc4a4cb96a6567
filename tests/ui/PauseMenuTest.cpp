// The pause menu: pausing, the settings panel, resuming, quitting and the
// revives it offers.
#include <gtest/gtest.h>

#include "PauseFixture.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace {

using Korvo::GameManager;

const char* kPauseOpen = "event:/General SFX/PauseMenuOpen";
const char* kSettingsOpen = "event:/General SFX/SettingsMenuOpen";
const char* kSettingsClosed = "event:/General SFX/SettingsMenuClosed";

class PauseMenu : public pausetest::PauseFixture {
protected:
    // A key pressed in the next frame and let go in the one after.
    void tapKey(const char* key) {
        // Input is scheduled by frame number. At frame 10 the press lands on 11 and the release on
        // 12, and running two frames consumes both, so the key is up on return and the next tap
        // counts as a new press. This also works while paused, because frames advance even at time
        // scale 0.
        const uint64_t next = t.time().frameCount + 1;
        t.input().at(next).pressKey(key);
        t.input().at(next + 1).releaseKey(key);
        t.frames(2);
    }
};

TEST_F(PauseMenu, PausingFreezesTheGameShowsTheSignAndMufflesTheMusic) {
    pauseMenu().Pause();
    EXPECT_TRUE(pauseMenu().gameIsPaused);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(animator("PauseSign").getBool("Paused"));
    EXPECT_EQ(musicPaused(), 1);
    EXPECT_EQ(soundsStarted(kPauseOpen), 1);
}

// Pause() is a toggle: the second call undoes the first and also shuts a settings panel left open.
TEST_F(PauseMenu, PausingTwiceRestoresTheGameAndClosesTheSettingsPanel) {
    pauseMenu().Pause();
    pauseMenu().Settings();
    // The open state is held twice, in the menu and as a GameManager static, and both must change
    // together.
    EXPECT_TRUE(pauseMenu().settings_active);
    EXPECT_TRUE(GameManager::settings_active);
    EXPECT_TRUE(animator("SettingSign").getBool("Settings"));

    pauseMenu().Pause();
    EXPECT_FALSE(pauseMenu().gameIsPaused);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(animator("PauseSign").getBool("Paused"));
    EXPECT_FALSE(animator("SettingSign").getBool("Settings"));
    EXPECT_FALSE(pauseMenu().settings_active);
    EXPECT_FALSE(GameManager::settings_active);
    EXPECT_EQ(musicPaused(), 0);
    EXPECT_EQ(soundsStarted(kPauseOpen), 1) << "unpausing is silent";
}

TEST_F(PauseMenu, TheSettingsToggleFlipsThePanelWithItsOwnSounds) {
    pauseMenu().Settings();
    EXPECT_TRUE(GameManager::settings_active);
    EXPECT_EQ(soundsStarted(kSettingsOpen), 1);
    EXPECT_EQ(soundsStarted(kSettingsClosed), 0);
    pauseMenu().Settings();
    EXPECT_FALSE(GameManager::settings_active);
    EXPECT_FALSE(animator("SettingSign").getBool("Settings"));
    // Sound counts are cumulative, so a 1 here means that closing did not play the opening sound
    // again.
    EXPECT_EQ(soundsStarted(kSettingsOpen), 1);
    EXPECT_EQ(soundsStarted(kSettingsClosed), 1);
}

// Resume() restores time and music but leaves the sign's "Paused" flag set, unlike a second
// Pause(), which clears it.
TEST_F(PauseMenu, ResumeLeavesPauseButNotTheSigns) {
    pauseMenu().Pause();
    pauseMenu().Resume();
    EXPECT_FALSE(pauseMenu().gameIsPaused);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(musicPaused(), 0);
    EXPECT_TRUE(animator("PauseSign").getBool("Paused"));
}

TEST_F(PauseMenu, QuitAndRestartEndTheRunThroughTheContinueScreen) {
    GameManager::coins = 12;
    pauseMenu().Pause();
    pauseMenu().Quit();
    // The run's coins are in the store as soon as Quit() returns, before any frame has passed.
    EXPECT_EQ(storedCoins(), 12);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    EXPECT_FALSE(GameManager::startNextGameInstantly);
    // Enough frames for the slowed ending to finish. The scene name is the same before and after,
    // so the time scale returning to 1 is the telling check.
    t.frames(35);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
    EXPECT_EQ(timeScale(), 1);

    // The ended run leaves a newly loaded character whose controller is enabled, so the fixture's
    // disabling has to be repeated.
    t.component<PlayerController>("Player").setEnabled(false);
    t.frames(1);
    GameManager::coins = 3;
    pauseMenu().Restart();
    EXPECT_TRUE(GameManager::startNextGameInstantly);
    // Coins are added to the wallet, not written over it: 12 from the first run plus 3 from this
    // one.
    EXPECT_EQ(storedCoins(), 15);
}

TEST_F(PauseMenu, TheCoinReviveIsPaidFromTheWalletAndStaysPaid) {
    controller().ReviveCost = 150;
    // Store and static total start out equal, because the coin counter overwrites the total with
    // the stored value.
    t.store().setInt("Coins", 200);
    GameManager::coinsTotal = 200;
    const float y = t.entity("Player").position().y;
    pauseMenu().CoinRestore();
    // The price comes off once: 200 - 150 = 50.
    EXPECT_EQ(GameManager::coinsTotal, 50);
    EXPECT_EQ(storedCoins(), 50) << "the HUD copies the stored wallet back into the total";
    EXPECT_FLOAT_EQ(t.entity("Player").position().y, y + 5);

    pauseMenu().CoinRestore();  // 50 left: not enough
    EXPECT_EQ(GameManager::coinsTotal, 50);
    EXPECT_EQ(storedCoins(), 50);
    // An unchanged height shows that the refused call did not lift the character a second time.
    EXPECT_FLOAT_EQ(t.entity("Player").position().y, y + 5);
}

TEST_F(PauseMenu, TheVideoReviveCostsNothing) {
    GameManager::coinsTotal = 0;
    controller().playerIsDead = true;
    // No frames run between this call and the checks, so the revive must be complete when it
    // returns.
    pauseMenu().adRestore();
    EXPECT_FALSE(controller().playerIsDead);
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(PauseMenu, EscapeAndPPauseAndResumeAndEscapeLeavesTheSettingsPanelFirst) {
    tapKey("escape");
    EXPECT_TRUE(pauseMenu().gameIsPaused);
    EXPECT_EQ(timeScale(), 0);
    tapKey("p");
    EXPECT_FALSE(pauseMenu().gameIsPaused);
    EXPECT_EQ(timeScale(), 1);

    // With the panel open, the first escape closes only the panel and the game stays paused; it
    // takes a second one to resume.
    tapKey("p");
    pauseMenu().Settings();
    tapKey("escape");
    EXPECT_FALSE(pauseMenu().settings_active) << "back to the pause menu";
    EXPECT_TRUE(pauseMenu().gameIsPaused);
    tapKey("escape");
    EXPECT_FALSE(pauseMenu().gameIsPaused);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(musicPaused(), 0);
}

// Before the run (the menu holds the character back), after a death and on
// the continue screen the keys leave the game as it is.
TEST_F(PauseMenu, ThePauseKeysActOnlyWhileARunIsGoing) {
    // Each case undoes the one before it, so only one condition holds the keys back at a time.
    engine::Entity& player = t.entity("Player");
    player.setActive(false);
    tapKey("escape");
    EXPECT_FALSE(pauseMenu().gameIsPaused) << "menu state";
    player.setActive(true);

    controller().playerIsDead = true;
    tapKey("p");
    EXPECT_FALSE(pauseMenu().gameIsPaused) << "dead";

    controller().playerIsDead = false;
    purgatory().Pause();
    tapKey("escape");
    EXPECT_FALSE(pauseMenu().gameIsPaused) << "continue screen";
    // The continue screen keeps its own paused flag, which the key must leave set, just as it must
    // not set the menu's.
    EXPECT_TRUE(purgatory().gameIsPaused);
}

}  // namespace
