// The HUD keeper: the current settings it loads, its labels, the three
// height markers, the coin bonus of the last run and the wallet mirror.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace {

using Korvo::GameManager;
using Korvo::UI::Korvo_UI_Manager;

// Writes one label entity as scene text. The default text and the position (0, -50, 0) double as
// marks of an untouched label, and markerStayed() compares against exactly these values, so the
// two must change together.
std::string label(const std::string& name, const std::string& text = "scene text", const char* pos = "[0, -50, 0]") {
    return R"({ "name": ")" + name + R"(", "position": )" + pos +
           R"(, "components": [ { "type": "Label", "text": ")" + text + R"(" } ] })";
}

// Every label and marker of the component, wired to it.
const std::string kFullHud = R"({ "entities": [
  { "name": "Hud", "components": [ { "type": "Korvo_UI_Manager",
      "coinCount": "@Coins", "climbedCount": "@Climbed", "highestReachCount": "@Best", "bonusCoinCount": "@Bonus",
      "highestReachTracker": "@BestMarker", "highestReachTodayTracker": "@TodayMarker", "lastReachTracker": "@LastMarker",
      "highestReachTrackerObject": "@BestMarker", "highestReachTodayTrackerObject": "@TodayMarker",
      "lastReachTrackerObject": "@LastMarker" } ] },
  )" + label("Coins") + "," + label("Climbed") + "," + label("Best") + "," + label("Bonus") + "," +
                              label("BestMarker") + "," + label("TodayMarker") + "," + label("LastMarker") + "] }";

// The component with no label or marker wired, for tests of what it does on its own.
const std::string kBareHud = R"({ "entities": [ { "name": "Hud", "components": [ { "type": "Korvo_UI_Manager" } ] } ] })";

// Loads the HUD afresh for each check. The stored profile and the static game state live on across
// loads within one test, and the tests rely on this to play several menu visits in a row.
class HudManager : public hudtest::HudFixture {
protected:
    void loadFullHud() {
        t.loadInline(kFullHud);
        t.frames(1);
    }
    // True if the marker stands at its fixed x and z with the height as its y, so 120 means
    // (3.564, 120, -1.32). It also fails the test when position and text disagree, for instance
    // when the text reads "120 M" but the marker never moved.
    bool markerMoved(const std::string& name, int height) {
        const engine::Vec3 p = t.entity(name).position();
        const bool moved = p.x == 3.564f && p.y == static_cast<float>(height) && p.z == -1.32f;
        EXPECT_EQ(moved, textOf(name) == std::to_string(height) + " M") << name << ": position and text disagree";
        return moved;
    }
    // Stricter than "not moved": a marker sent to some wrong place fails both this and
    // markerMoved().
    bool markerStayed(const std::string& name) {
        return t.entity(name).position() == engine::Vec3(0, -50, 0) && textOf(name) == "scene text";
    }
};

TEST_F(HudManager, AFreshProfileGivesSilentVolumesAndTheDefaultControlScheme) {
    // A leftover value that is not the default, so the 1 at the end must have been set by the
    // component.
    Korvo_UI_Manager::controlScheme = 7;
    t.loadInline(kBareHud);
    EXPECT_EQ(Korvo_UI_Manager::masterVolume, 0.0f);
    EXPECT_EQ(Korvo_UI_Manager::musicVolume, 0.0f);
    EXPECT_EQ(Korvo_UI_Manager::soundVolume, 0.0f);
    EXPECT_EQ(Korvo_UI_Manager::abTest, 0);
    t.frames(1);
    EXPECT_EQ(Korvo_UI_Manager::controlScheme, 1);
}

TEST_F(HudManager, StoredSettingsAreLoaded) {
    // Each volume gets a different value, so two mixed-up keys would show. The volumes are there
    // after the load alone in the test above; the control scheme is checked only after a frame.
    t.store().setFloat("MasterVolume", 0.8f);
    t.store().setFloat("MusicVolume", 0.5f);
    t.store().setFloat("SoundVolume", 0.25f);
    t.store().setInt("ABTest", 1);
    t.store().setInt("ControlScheme", 2);
    t.loadInline(kBareHud);
    t.frames(1);
    EXPECT_EQ(Korvo_UI_Manager::masterVolume, 0.8f);
    EXPECT_EQ(Korvo_UI_Manager::musicVolume, 0.5f);
    EXPECT_EQ(Korvo_UI_Manager::soundVolume, 0.25f);
    EXPECT_EQ(Korvo_UI_Manager::abTest, 1);
    EXPECT_EQ(Korvo_UI_Manager::controlScheme, 2);
}

TEST_F(HudManager, LabelsShowCoinsLastRunAndBestAsPlainNumbers) {
    t.store().setInt("Coins", 12345);
    t.store().setInt("HighestReach", 2048);
    // A third of 1500 is 500, so the wallet goes from 12345 to 12845 before its label is written.
    // None of these numbers is grouped by commas.
    Korvo_UI_Manager::climbedDistance = 1500;
    loadFullHud();
    EXPECT_EQ(textOf("Climbed"), "1500 M");
    EXPECT_EQ(textOf("Best"), "Best: 2048 M");
    EXPECT_EQ(textOf("Bonus"), "+ 500 $");
    EXPECT_EQ(textOf("Coins"), "$ 12845");  // the banked bonus shows from the first frame
}

TEST_F(HudManager, TheWalletIsMirroredIntoTheGameManagerEveryFrame) {
    t.store().setInt("Coins", 40);
    loadFullHud();
    EXPECT_EQ(GameManager::coinsTotal, 40);
    t.store().setInt("Coins", 75);  // an objective award, say
    // The mirror is cleared by hand, so the 75 has to be copied from the store in the next frame.
    GameManager::coinsTotal = 0;
    t.frames(1);
    EXPECT_EQ(GameManager::coinsTotal, 75);
    EXPECT_EQ(textOf("Coins"), "$ 75");
}

TEST_F(HudManager, AComponentWithoutLabelsStillKeepsTheWallet) {
    t.store().setInt("Coins", 9);
    // With a bonus label wired, this distance would pay 100 coins; here the wallet must stay at 9.
    Korvo_UI_Manager::climbedDistance = 300;
    t.loadInline(kBareHud);
    t.frames(2);
    EXPECT_EQ(GameManager::coinsTotal, 9);
    EXPECT_EQ(t.store().getInt("Coins"), 9);  // no bonus label, no bonus
}

// ---- the height markers ------------------------------------------------------------------

struct MarkerCase {
    // The three heights come from the stored profile, the best since launch and the last run, in
    // the order in which the markers are decided.
    int storedBest, bestSinceLaunch, lastRun;
    bool bestMoves, todayMoves, lastMoves;
};

TEST_F(HudManager, EachMarkerMovesOnlyForAHeightOfThreeOrMoreThatNoMarkerBeforeItShows) {
    // A height below 3 moves nothing, and a height equal to an earlier marker's is not shown
    // twice. With 150, 120, 150 the last run matches the best and stays hidden, although the
    // marker between them differs; with 0, 5, 4 the best is too low but the other two still move.
    const std::vector<MarkerCase> cases = {
        {2, 0, 0, false, false, false},
        {3, 0, 0, true, false, false},
        {120, 120, 120, true, false, false},
        {150, 120, 120, true, true, false},
        {150, 130, 120, true, true, true},
        {150, 2, 2, true, false, false},
        {150, 120, 150, true, true, false},
        {0, 5, 4, false, true, true},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "best " << c.storedBest << ", since launch " << c.bestSinceLaunch
                                        << ", last " << c.lastRun);
        t.store().setInt("HighestReach", c.storedBest);
        GameManager::highScore = c.bestSinceLaunch;
        GameManager::lastScore = c.lastRun;
        // A new scene for each row puts the markers back at their untouched place; otherwise a
        // move from the previous row could pass for one of this row.
        loadFullHud();
        EXPECT_EQ(markerMoved("BestMarker", c.storedBest), c.bestMoves);
        EXPECT_EQ(markerMoved("TodayMarker", c.bestSinceLaunch), c.todayMoves);
        EXPECT_EQ(markerMoved("LastMarker", c.lastRun), c.lastMoves);
        EXPECT_EQ(markerStayed("BestMarker"), !c.bestMoves);
        EXPECT_EQ(markerStayed("TodayMarker"), !c.todayMoves);
        EXPECT_EQ(markerStayed("LastMarker"), !c.lastMoves);
    }
}

TEST_F(HudManager, AMarkerLabelWithoutItsEntityOnlyChangesTheText) {
    t.store().setInt("HighestReach", 42);
    t.loadInline(R"({ "entities": [
      { "name": "Hud", "components": [ { "type": "Korvo_UI_Manager", "highestReachTracker": "@BestText" } ] },
      )" + label("BestText") + "] }");
    // Only the label is wired, not the entity to be moved, so the text changes and the position
    // must not.
    t.frames(1);
    EXPECT_EQ(textOf("BestText"), "42 M");
    EXPECT_EQ(t.entity("BestText").position(), engine::Vec3(0, -50, 0));
}

// ---- the coin bonus ----------------------------------------------------------------------

struct BonusCase {
    // The wallet holds 100 before each row, so coinsAfter is 100 plus the whole-number third: 10
    // gives 103 and 2999 gives 1099.
    int climbed;
    const char* shown;
    int coinsAfter;
};

TEST_F(HudManager, TheBonusIsAThirdOfTheLastRunsHeightRoundedDown) {
    const std::vector<BonusCase> cases = {
        {10, "+ 3 $", 103}, {2, "+ 0 $", 100}, {0, "+ 0 $", 100}, {3, "+ 1 $", 101}, {2999, "+ 999 $", 1099},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.climbed);
        t.store().setInt("Coins", 100);
        Korvo_UI_Manager::climbedDistance = c.climbed;
        loadFullHud();
        EXPECT_EQ(textOf("Bonus"), c.shown);
        EXPECT_EQ(t.store().getInt("Coins"), c.coinsAfter);
    }
}

// The menu starts again after a trip to the title screen without a new run:
// it shows the bonus again but does not pay it again.
TEST_F(HudManager, TheBonusOfOneRunIsBankedOnceHoweverOftenTheMenuStarts) {
    t.store().setInt("Coins", 100);
    GameManager::coins = 7;
    GameManager::score = 30;
    // Hands the run's result over as the last run. The wallet then grows by 30 / 3 = 10 only; the
    // run's 7 coins are not added by this path.
    GameManager::CoinAndScorePass();
    loadFullHud();
    EXPECT_EQ(t.store().getInt("Coins"), 110);

    loadFullHud();
    loadFullHud();
    EXPECT_EQ(textOf("Bonus"), "+ 10 $");
    EXPECT_EQ(t.store().getInt("Coins"), 110);

    // The next run ends at the same height: a new result, a new bonus.
    GameManager::CoinAndScorePass();
    loadFullHud();
    EXPECT_EQ(t.store().getInt("Coins"), 120);

    // A result reported directly counts as new as well: 60 / 3 = 20 on top of 120.
    Korvo_UI_Manager::NewScoreUpdater(60);
    loadFullHud();
    EXPECT_EQ(t.store().getInt("Coins"), 140);
}

TEST_F(HudManager, TheBonusStopsAtTheLargestWalletInsteadOfWrapping) {
    t.store().setInt("Coins", 2147483600);
    // The bonus of 1000 would take the sum to 2147484600, which is 953 past the largest int.
    Korvo_UI_Manager::climbedDistance = 3000;
    loadFullHud();
    EXPECT_EQ(t.store().getInt("Coins"), 2147483647);
}

}  // namespace
