// The run's coin and height label, in each of its display types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.hpp"
#include "core/GameManager.hpp"
#include "ui/Korvo_UI_InGame_Coin_Counter.hpp"

namespace {

using Korvo::GameManager;
using Korvo::UI::Korvo_UI_InGame_Coin_Counter;
using DisplayType = Korvo_UI_InGame_Coin_Counter::DisplayType;

// Holds one entity with a label and the counter beside it. Tests set the run's counts and the
// stored wallet, call load(), and read the label through shown(); a later change needs another
// frame before it is visible.
class HudCoinCounter : public hudtest::HudFixture {
protected:
    // Extra fields must begin with a comma, since they are pasted in right after the component's
    // type. The frame at the end lets the counter replace "scene text".
    void load(const std::string& extraFields = "") {
        t.loadInline(R"({ "entities": [ { "name": "Counter", "components": [
            { "type": "Label", "text": "scene text" },
            { "type": "Korvo_UI_InGame_Coin_Counter")" + extraFields + R"( } ] } ] })");
        t.frames(1);
    }
    Korvo_UI_InGame_Coin_Counter& counter() { return t.component<Korvo_UI_InGame_Coin_Counter>("Counter"); }
    const std::string& shown() { return textOf("Counter"); }
};

struct DisplayCase {
    DisplayType type;
    const char* shown;
};

TEST_F(HudCoinCounter, EachDisplayTypeShowsItsNumberBetweenPrefixAndSuffix) {
    t.store().setInt("Coins", 1200);
    t.store().setInt("HighestReach", 4321);
    GameManager::score = 12345;
    GameManager::coins = 35;
    // The scene data sets only the suffix " m", so "Coins: " is the component's own prefix. The
    // run's 12345 is grouped as 12,345, and coinPlus puts the wallet before the run's coins.
    const std::vector<DisplayCase> cases = {
        {DisplayType::score, "Coins: 12,345 m"},
        {DisplayType::highScore, "Coins: 4321 m"},  // the best height is not grouped
        {DisplayType::coinLevel, "Coins: 35 m"},
        {DisplayType::coinTotal, "Coins: 1,200 m"},
        {DisplayType::coinPlus, "Coins: 1,200 + 35"},  // no suffix
    };
    load(R"(, "suffixStr": " m")");
    for (const DisplayCase& c : cases) {
        // The same component is switched from type to type without a reload, so the type has to be
        // read again in each frame.
        counter().displayType = c.type;
        t.frames(1);
        EXPECT_EQ(shown(), c.shown) << static_cast<int>(c.type);
    }
}

TEST_F(HudCoinCounter, DefaultsShowTheRunsHeightWithTheCoinsPrefix) {
    GameManager::score = 7;
    load();
    // With no fields given, the type is the run's height and the suffix is empty.
    EXPECT_EQ(shown(), "Coins: 7");
}

TEST_F(HudCoinCounter, SceneDataNamesTheDisplayTypeAndTheOperationsSwitchIt) {
    GameManager::coins = 5;
    t.store().setInt("Coins", 50);
    // The type is given by its name, and the empty prefix has to replace the default one, which
    // leaves the bare "5".
    load(R"(, "displayType": "coinLevel", "prefixStr": "")");
    EXPECT_EQ(shown(), "5");
    counter().SetDisplayType_coinTotal();
    t.frames(1);
    EXPECT_EQ(shown(), "50");
    counter().SetDisplayType_coinPlus();
    t.frames(1);
    EXPECT_EQ(shown(), "50 + 5");
    counter().SetDisplayType_coinLevel();
    t.frames(1);
    EXPECT_EQ(shown(), "5");
}

// The continue screen freezes the game, and the label must still follow the wallet.
TEST_F(HudCoinCounter, TheLabelFollowsTheCountsWhileTheGameStandsStill) {
    load(R"(, "displayType": "coinPlus")");
    // Time is stopped before the counts change, so the new text can only come from an update that
    // still runs at time scale zero.
    t.time().timeScale = 0;
    GameManager::coins = 3;
    t.store().setInt("Coins", 1000);
    t.frames(1);
    EXPECT_EQ(shown(), "Coins: 1,000 + 3");
}

TEST_F(HudCoinCounter, AnUnknownDisplayTypeLeavesTheLabelAlone) {
    load();
    counter().displayType = static_cast<DisplayType>(9);
    // The frame inside load() has already written a text, so it is overwritten by hand; finding
    // "kept" afterwards shows that the next frame wrote nothing.
    t.component<engine::Label>("Counter").text = "kept";
    t.frames(1);
    EXPECT_EQ(shown(), "kept");
}

}  // namespace
