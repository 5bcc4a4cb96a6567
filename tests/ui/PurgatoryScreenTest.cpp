// The continue screen while it is open: the price of a revive, paying it,
// the free video revive and the countdown in real seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PauseFixture.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiImage.hpp"

namespace {

using Korvo::GameManager;

// Opens the continue screen by hand and checks the ways out of it: paid with coins, free by video,
// or given up when the clock runs out. The run's coins live in the static GameManager::coins and
// the stored ones in the preferences, and both together pay a price. A revive test therefore sets
// the two wallets and calls openAfterDeath before the revive method. Opening sets the time scale
// to 0, so the countdown is measured in real frames.
class PurgatoryScreen : public pausetest::PauseFixture {
protected:
    // The character has died `deaths + 1` times and the screen has opened.
    void openAfterDeath(int deaths) {
        controller().deaths = deaths;
        controller().playerIsDead = true;
        purgatory().Pause();
        // This frame already counts towards the countdown, which is why the countdown test adds
        // 1/60 s to its elapsed time.
        t.frames(1);
    }
    const std::string& costLabel() { return t.component<engine::Label>("Cost").text; }
    const std::string& buttonSprite() { return t.component<engine::UiImage>("ContinueButton").sprite; }
    float timerFill() { return t.component<engine::UiImage>("Timer").fillAmount; }
};

TEST_F(PurgatoryScreen, ASceneThatSaysNothingStartsWithTheScreenClosed) {
    t.frames(10);
    EXPECT_FALSE(purgatory().gameIsPaused);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(animator("Purgatory").getBool("paused"));
}

struct PriceCase {
    int deaths;
    int price;
};

TEST_F(PurgatoryScreen, ThePriceRisesWithEachDeathOfTheRunAndStopsAtTheLastEntry) {
    // Both ends are held: -1 gets the first price, 50, and 4 or 9 deaths get the last, 200, so a
    // count outside the list still gives a price.
    const std::vector<PriceCase> cases = {{-1, 50}, {0, 50}, {1, 100}, {2, 150}, {3, 200}, {4, 200}, {9, 200}};
    for (const PriceCase& c : cases) {
        controller().deaths = c.deaths;
        t.frames(1);
        EXPECT_EQ(purgatory().respawnCost, c.price) << "deaths " << c.deaths;
        EXPECT_EQ(costLabel(), "<sprite=0>" + std::to_string(c.price)) << "deaths " << c.deaths;
    }
}

TEST_F(PurgatoryScreen, WithoutAPriceListTheCharactersRevivePriceApplies) {
    // With the list empty there is no entry to hold on to, and both the price and its label must
    // fall back to ReviveCost.
    purgatory().respawnCosts.clear();
    controller().ReviveCost = 75;
    t.frames(1);
    EXPECT_EQ(purgatory().respawnCost, 75);
    EXPECT_EQ(costLabel(), "<sprite=0>75");
}

// The striped button says why: how many coins are missing, until they are
// there; and it loses its shine, which on the stripes would be a grey bar.
TEST_F(PurgatoryScreen, TheButtonShowsWhetherStoredAndRunCoinsTogetherPayThePrice) {
    engine::Entity& note = t.entity("Short");
    // Found by position, so the sheen has to stay the button's first child in the scene.
    const engine::Entity& sheen = *t.entity("ContinueButton").children().at(0);
    struct Case {
        int stored, run;
        const char* sprite;
        const char* note;  // nullptr: hidden
    };
    controller().deaths = 1;  // 100
    // At a price of 100, 60 + 30 leaves 10 missing and 60 + 39 leaves 1, which takes the singular;
    // 60 + 40 pays exactly and hides the note. The word "more" appears only once there are some
    // coins to add to.
    for (const Case& c : {Case{0, 0, "grey", "Need 100 coins"}, Case{60, 30, "grey", "Need 10 more coins"},
                          Case{60, 39, "grey", "Need 1 more coin"}, Case{60, 40, "gold", nullptr},
                          Case{0, 120, "gold", nullptr}}) {
        t.store().setInt("Coins", c.stored);
        GameManager::coins = c.run;
        t.frames(1);
        const std::string what = std::to_string(c.stored) + " + " + std::to_string(c.run);
        EXPECT_EQ(buttonSprite(), c.sprite) << what;
        EXPECT_EQ(note.activeSelf(), c.note != nullptr) << what;
        EXPECT_EQ(sheen.activeSelf(), c.note == nullptr) << what;
        if (c.note) {
            EXPECT_EQ(note.get<engine::Label>()->text, c.note) << what;
        }
    }
}

TEST_F(PurgatoryScreen, OpeningFreezesTheGameMuffleTheMusicAndShowsBothWallets) {
    openAfterDeath(0);
    EXPECT_TRUE(purgatory().gameIsPaused);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(musicPaused(), 1);
    EXPECT_EQ(coinDisplay(), DisplayType::coinPlus);
    EXPECT_TRUE(animator("Purgatory").getBool("paused"));
}

struct PaymentCase {
    const char* name;
    int stored, run, deaths;
    bool revived;
    int storedAfter, runAfter;
};

TEST_F(PurgatoryScreen, ACoinReviveIsPaidFromTheRunsCoinsFirst) {
    // In the first row the price is 50: the run gives its 40 and the wallet the other 10, so 30
    // becomes 20. In the last row 20 + 29 = 49 is one short, and neither wallet may lose anything.
    const std::vector<PaymentCase> cases = {
        {"run coins short: the wallet pays the rest", 30, 40, 0, true, 20, 0},
        {"run coins enough", 0, 120, 1, true, 0, 20},
        {"run coins exactly the price", 7, 50, 0, true, 7, 0},
        {"wallet alone", 200, 0, 2, true, 50, 0},
        {"together one short", 20, 29, 0, false, 20, 29},
    };
    for (const PaymentCase& c : cases) {
        t.store().setInt("Coins", c.stored);
        GameManager::coins = c.run;
        openAfterDeath(c.deaths);
        const float heightBefore = t.entity("Player").position().y;
        purgatory().RespawnByCoin();
        EXPECT_EQ(storedCoins(), c.storedAfter) << c.name;
        EXPECT_EQ(GameManager::coins, c.runAfter) << c.name;
        EXPECT_EQ(purgatory().gameIsPaused, !c.revived) << c.name;
        EXPECT_EQ(timeScale(), c.revived ? 1 : 0) << c.name;
        EXPECT_EQ(controller().playerIsDead, !c.revived) << c.name;
        // A paid revive lifts the character by 5 units; a refused one must leave it exactly where
        // it was.
        EXPECT_FLOAT_EQ(t.entity("Player").position().y, heightBefore + (c.revived ? 5 : 0)) << c.name;
        EXPECT_EQ(musicPaused(), c.revived ? 0 : 1) << c.name;
        EXPECT_EQ(animator("DeathCircle").isTriggerSet("Life"), c.revived) << c.name;
        // All rows share one scene, so a "Life" trigger left set here would make the refused row
        // look revived.
        animator("DeathCircle").resetTrigger("Life");
        purgatory().gameIsPaused = false;  // the refused case is still open
    }
}

TEST_F(PurgatoryScreen, ACoinReviveWhileTheScreenIsClosedDoesNothing) {
    // Either wallet alone could pay, so the closed screen is the only thing left that can refuse
    // the revive.
    t.store().setInt("Coins", 500);
    GameManager::coins = 500;
    t.frames(1);
    purgatory().RespawnByCoin();
    EXPECT_EQ(storedCoins(), 500);
    EXPECT_EQ(GameManager::coins, 500);
    EXPECT_FALSE(controller().invinsible);
}

TEST_F(PurgatoryScreen, AfterACoinReviveTheCounterShowsTheRunsCoinsHalfAGameSecondLater) {
    GameManager::coins = 80;
    openAfterDeath(0);
    purgatory().RespawnByCoin();
    t.frames(1);
    EXPECT_EQ(coinDisplay(), DisplayType::coinPlus);
    // With the frame above this makes about 0.47 s, just short of the half second; the next 0.1 s
    // brings it to about 0.57 s and past the switch.
    t.seconds(0.45f);
    EXPECT_EQ(coinDisplay(), DisplayType::coinPlus);
    t.seconds(0.1f);
    EXPECT_EQ(coinDisplay(), DisplayType::coinLevel);
}

TEST_F(PurgatoryScreen, TheVideoReviveIsFreeAndPlaysTheLifeOverlay) {
    t.store().setInt("Coins", 10);
    GameManager::coins = 5;
    // The price here would be 200 against 15 coins in all, so a revive that charged anything could
    // not go through.
    openAfterDeath(3);
    // Set beforehand to show that the revive clears it; otherwise both triggers would be waiting
    // on the overlay at once.
    animator("DeathCircle").setTrigger("Death");
    purgatory().RespawnByAd();
    EXPECT_EQ(storedCoins(), 10);
    EXPECT_EQ(GameManager::coins, 5);
    EXPECT_FALSE(purgatory().gameIsPaused);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(controller().playerIsDead);
    EXPECT_EQ(musicPaused(), 0);
    EXPECT_TRUE(animator("DeathCircle").isTriggerSet("Life"));
    EXPECT_FALSE(animator("DeathCircle").isTriggerSet("Death"));
}

// The game stands still (time scale 0) while the clock runs on real frames.
TEST_F(PurgatoryScreen, TheCountdownRunsOutInThreeRealSecondsWhileGameTimeIsFrozen) {
    GameManager::coins = 25;
    openAfterDeath(0);
    const double frozenAt = t.time().time;
    for (int second = 0; second < 3; ++second) {
        for (int tenth = 1; tenth <= 10; ++tenth) {
            if (second == 2 && tenth == 10) break;  // the last frame before 3 s
            t.seconds(0.1f);
            // After the first step elapsed is 0.1 + 0.0167 = 0.1167 s and the fill about 0.961.
            // The last step checked is at 2.9167 s, so the 0.1 s after the loop crosses 3 s.
            const float elapsed = second + tenth / 10.0f + 1.0f / 60;  // the opening frame counted too
            ASSERT_TRUE(purgatory().gameIsPaused) << elapsed << " s";
            EXPECT_NEAR(timerFill(), 1 - elapsed / 3, 1e-3) << elapsed << " s";
        }
    }
    // Compared exactly: at time scale 0 no frame may add anything to game time.
    EXPECT_EQ(t.time().time, frozenAt);
    EXPECT_EQ(storedCoins(), 0);
    t.seconds(0.1f);
    EXPECT_FALSE(purgatory().gameIsPaused) << "given up";
    EXPECT_EQ(storedCoins(), 25) << "the run's coins are banked";
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
}

}  // namespace
