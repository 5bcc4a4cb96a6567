// The upgrade shop: each ladder's prices and the values each level gives,
// buying with exactly the price and with one coin short, the top of a
// ladder, the feedback of a purchase, the arrows through the lines, the
// texts and bars of the panel, and the bought levels reaching the next
// run's character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiImage.hpp"
#include "player/PlayerController.hpp"
#include "shop/ShopScript.hpp"
#include "support/SoundLog.hpp"
#include "support/TestGame.hpp"

using Korvo::GameManager;
using quimbly::test::SoundLog;
using quimbly::test::TestGame;

namespace {

// The first four steps of a ladder start this event and the fifth starts the next one instead, so
// the tests count both.
const char* const kPurchase = "event:/General SFX/Purchase";
const char* const kComplete = "event:/General SFX/Purchase_Complete";
const char* const kRotation = "event:/General SFX/Powerup_Rotation";

// The HUD's keeper mirrors the banked coins into coinsTotal, as in the game.
const std::string kScene = R"({ "entities": [
  { "name": "GameManager", "tag": "GameManager", "components": [
      { "type": "GameManager" }, { "type": "AnalyticsEventTracker" } ] },
  { "name": "Hud", "components": [ { "type": "Korvo_UI_Manager" } ] },
  { "name": "Player", "tag": "Player" },
  { "name": "Turntable", "components": [ { "type": "Animator" } ] },
  { "name": "Shop", "components": [ { "type": "ShopScript",
      "upgradeButton": "@Shop/Buy", "upgradeTextObject": "@Shop/Cost", "upgradeFillBar": "@Shop/Bar",
      "upgradePreFillBar": "@Shop/PreBar", "greenFillBar": "@Shop/Green", "objectTurntable": "@Turntable",
      "titleText": "@Shop/Title", "upgradeText": "@Shop/Description",
      "JetpackText": ["Jet zero\\nsecond line", "Jet one", "Jet two", "Jet three", "Jet four", "Jet top"] } ],
    "children": [
      { "name": "Buy" }, { "name": "Green" },
      { "name": "Cost", "components": [ { "type": "Label" } ] },
      { "name": "Title", "components": [ { "type": "Label" } ] },
      { "name": "Description", "components": [ { "type": "Label" } ] },
      { "name": "Bar", "components": [ { "type": "UiImage" } ] },
      { "name": "PreBar", "components": [ { "type": "UiImage" } ] } ] } ] })";

// The manager's state is static and is reset on both sides of each test, so levels bought in one
// ladder cannot leak into another.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() { GameManager::resetProcessState(); }
    ~ShopTest() override { GameManager::resetProcessState(); }

    // The character is added in code after the scene is loaded. The pointer belongs to that scene,
    // so a test that loads another one must fetch its character again.
    void load() {
        t.loadInline(kScene);
        pc = &t.entity("Player").add<PlayerController>();
        t.frames(1);
    }
    ShopScript& shop() { return t.component<ShopScript>("Shop"); }
    GameManager& manager() { return *GameManager::instance.get(); }
    // Writes the stored coins and not the manager's total. The frame lets the HUD's keeper copy
    // them and the shop decide again whether its button shows.
    void wallet(int coins) {
        t.store().setInt("Coins", coins);
        t.frames(1);
    }
    // Steps forward until the line is reached, wrapping after 5, so a model outside 1 to 5 would
    // never end the loop. Each step also plays the arrow's sound and haptic, which matters to
    // tests that count them.
    void select(int model) {
        while (shop().currentModel != model) shop().AddOne();
        t.frames(1);
    }
    // Calls Purchase() directly, even while the button is hidden, so the shop's own check of price
    // and level is what gets tested.
    void buy() {
        shop().Purchase();
        t.frames(1);
    }
    bool buyShown() { return shop().upgradeButton->activeSelf(); }
    bool greenShown() { return shop().greenFillBar->activeSelf(); }
    std::string label(const std::string& name) { return t.component<engine::Label>("Shop/" + name).text; }
    float fill(const std::string& name) { return t.component<engine::UiImage>("Shop/" + name).fillAmount; }

    TestGame t;
    PlayerController* pc = nullptr;
};

// ---- the ladders -------------------------------------------------------------------------------

struct Rung {
    int cost;   // of the step to this level
    int value;  // the value this level gives (TNT: none)
};
// One line of the shop. Pointers to members let the same loop read a different field of the
// manager for each line and level.
struct LineCase {
    int model;
    const char* title;
    int GameManager::*level;
    const char* key;
    // A level may change another field than the one before: the jetpack's third step sets
    // playerGravity to 1, its fourth jetPackSpeed to 20. For TNT the empty braces leave all five
    // null.
    int GameManager::*changed[5];  // the manager's value each level sets
    Rung rungs[5];
};

TEST_F(ShopTest, EachLadderCostsItsPricesAndEachLevelGivesItsValue) {
    const LineCase cases[] = {
        {1, "Jetpack ", &GameManager::jetUpgrades, "JetPackUpgrades",
         {&GameManager::jetPackDuration, &GameManager::jetPackSpeed, &GameManager::playerGravity,
          &GameManager::jetPackSpeed, &GameManager::jetPackDuration},
         {{1900, 7}, {4900, 15}, {12500, 1}, {32000, 20}, {82000, 10}}},
        {2, "Magnet ", &GameManager::magnetUpgrades, "MagnetUpgrades",
         {&GameManager::magnetDuration, &GameManager::magnetRange, &GameManager::magnetDuration,
          &GameManager::magnetRange, &GameManager::magnetDuration},
         {{1300, 10}, {3200, 20}, {8200, 30}, {21000, 999999999}, {54000, 45}}},
        {3, "Shield ", &GameManager::shieldUpgrades, "ShieldUpgrades",
         {&GameManager::shieldDuration, &GameManager::shieldUses, &GameManager::shieldDuration,
          &GameManager::shieldUses, &GameManager::shieldDuration},
         {{1000, 30}, {2600, 2}, {6600, 60}, {17000, 3}, {43000, 999999999}}},
        {4, "TNT ", &GameManager::TNTUpgrades, "TNTUpgrades", {},
         {{1600, 0}, {4100, 0}, {10500, 0}, {27000, 0}, {69000, 0}}},
        {5, "Ghost ", &GameManager::ghostUpgrades, "GhostUpgrades",
         {&GameManager::GhostDuration, &GameManager::GhostDuration, &GameManager::GhostDuration,
          &GameManager::GhostDuration, &GameManager::GhostDuration},
         {{1700, 6}, {4500, 9}, {11500, 12}, {30000, 15}, {75000, 20}}},
    };
    load();
    for (const LineCase& c : cases) {  // the lines are apart: one game climbs all five
        select(c.model);
        SCOPED_TRACE(c.title);
        for (int level = 0; level < 5; ++level) {
            const Rung& r = c.rungs[level];
            SCOPED_TRACE("to level " + std::to_string(level + 1));
            // The title names the level on offer and not the one owned, so a line at level 0 shows
            // "LVL 1".
            EXPECT_EQ(label("Title"), std::string(c.title) + "LVL " + std::to_string(level + 1));
            EXPECT_EQ(label("Cost"), std::to_string(r.cost));
            EXPECT_EQ(shop().nextUpgradeCost, r.cost);
            // For the first jetpack step this is 1899 coins: the button must hide, and a direct
            // press must leave both level and coins alone.
            wallet(r.cost - 1);
            EXPECT_FALSE(buyShown()) << "one coin short";
            buy();
            EXPECT_EQ(manager().*c.level, level) << "one coin short buys nothing";
            EXPECT_EQ(t.store().getInt("Coins"), r.cost - 1);

            // The 5 coins on top show that exactly the price is taken: 1905 coins less 1900 leave
            // 5.
            wallet(r.cost + 5);
            EXPECT_TRUE(buyShown());
            buy();
            EXPECT_EQ(manager().*c.level, level + 1);
            EXPECT_EQ(t.store().getInt(c.key), level + 1) << "saved";
            EXPECT_EQ(t.store().getInt("Coins"), 5);
            // Skips TNT, whose pointers are null; reading through a null pointer to member is
            // undefined.
            if (c.changed[level]) {
                EXPECT_EQ(manager().*c.changed[level], r.value);
            }
        }
        // The top of the ladder.
        wallet(1000000);
        // The wallet is above every price in the table, so the hidden button and the refused
        // purchase can only come from the finished ladder.
        EXPECT_EQ(label("Title"), std::string(c.title) + "Complete!");
        EXPECT_EQ(label("Cost"), "");
        EXPECT_EQ(shop().nextUpgradeCost, 0);
        EXPECT_FALSE(buyShown());
        EXPECT_TRUE(greenShown());
        buy();
        EXPECT_EQ(manager().*c.level, 5);
        EXPECT_EQ(t.store().getInt("Coins"), 1000000);
    }
}

TEST_F(ShopTest, BuyingShieldOneWithTwoThousandLeavesOneThousandAndArmsTheCharacterAtOnce) {
    load();
    wallet(2000);
    select(3);
    buy();
    EXPECT_EQ(t.store().getInt("Coins"), 1000);
    EXPECT_EQ(manager().shieldDuration, 30);
    EXPECT_EQ(manager().shieldUpgrades, 1);
    EXPECT_EQ(t.store().getInt("ShieldUpgrades"), 1);
    // The running character must get the new duration without a reload, so this reads the
    // component and not the manager.
    EXPECT_EQ(pc->shieldDuration, 30.0f);
    EXPECT_EQ(GameManager::coinsTotal, 1000) << "the wallet follows the stored coins";
}

TEST_F(ShopTest, TheNextRunsCharacterCarriesTheBoughtLevels) {
    load();
    // Exactly the first jetpack step and the first magnet step, 3200 coins together, so both
    // purchases must go through.
    wallet(1900 + 1300);
    select(1);
    buy();
    select(2);
    buy();
    // The run ends: the level loads again, its character new; the manager stays.
    t.loadInline(R"({ "entities": [ { "name": "GameManager", "tag": "GameManager", "components": [
        { "type": "GameManager" }, { "type": "AnalyticsEventTracker" } ] }, { "name": "Player", "tag": "Player" } ] })");
    // A new component on a new entity. It can know the 7 and 10 seconds only from the manager,
    // which outlived the scene.
    PlayerController& next = t.entity("Player").add<PlayerController>();
    t.frames(1);
    EXPECT_EQ(next.jetpackDuration, 7.0f);
    EXPECT_EQ(next.coinMagDuration, 10.0f);

    // And after a new start of the game, from the profile.
    GameManager::resetProcessState();
    TestGame again;
    // Only the two levels are copied, not the durations, so the new game has to work out 7 and 10
    // from the levels again.
    for (const char* key : {"JetPackUpgrades", "MagnetUpgrades"}) again.store().setInt(key, t.store().getInt(key));
    again.loadInline(kScene);
    PlayerController& later = again.entity("Player").add<PlayerController>();
    again.frames(1);
    EXPECT_EQ(later.jetpackDuration, 7.0f);
    EXPECT_EQ(later.coinMagDuration, 10.0f);
}

TEST_F(ShopTest, APurchaseSoundsByTheLevelShownAndTheFifthStepCompletes) {
    SoundLog sounds(t, {kPurchase, kComplete, kRotation});
    load();
    for (int level = 0; level < 5; ++level) {
        // Refilled before each step; 100000 covers even the dearest one, at 82000.
        wallet(100000);
        // Clears the counts, so each round sees only the sound of its own purchase.
        sounds.forget();
        buy();
        const bool fifth = level == 4;
        EXPECT_EQ(sounds.started(kComplete), fifth ? 1 : 0) << "buying level " << level + 1;
        EXPECT_EQ(sounds.started(kPurchase), fifth ? 0 : 1) << "buying level " << level + 1;
        EXPECT_EQ(t.haptics().played().back(),
                  fifth ? engine::HapticKind::Success : engine::HapticKind::MediumImpact);
    }
    // Unaffordable: nothing bought, and the press still answers (the button is hidden then).
    t.store().setInt("Coins", 0);
    // The jetpack is complete by now, so the magnet, whose first step costs 1300, is used to test
    // an empty wallet.
    select(2);
    // Must follow select(), whose steps start the arrow's sound.
    sounds.forget();
    buy();
    EXPECT_EQ(manager().magnetUpgrades, 0);
    EXPECT_EQ(sounds.started(kPurchase), 1);
}

TEST_F(ShopTest, TheArrowsStepThroughTheFiveLinesAndWrapBothWays) {
    SoundLog sounds(t, {kRotation});
    load();
    auto& turner = t.component<engine::Animator>("Turntable");
    EXPECT_EQ(turner.getInteger("upgrade"), 1);
    shop().SubtractOne();
    EXPECT_EQ(shop().currentModel, 5) << "from the jetpack back to the ghost";
    t.frames(1);
    EXPECT_EQ(turner.getInteger("upgrade"), 5);
    EXPECT_EQ(label("Title"), "Ghost LVL 1");
    shop().AddOne();
    EXPECT_EQ(shop().currentModel, 1) << "from the ghost on to the jetpack";
    // Starts from the jetpack, so five presses visit each other line once and end on 1 again.
    for (int expected : {2, 3, 4, 5, 1}) {
        shop().AddOne();
        EXPECT_EQ(shop().currentModel, expected);
    }
    // One step back, one forward and five more in the loop make seven, with one haptic for each.
    EXPECT_EQ(sounds.started(kRotation), 7);
    EXPECT_EQ(t.haptics().played().size(), 7u);
    EXPECT_EQ(t.haptics().played().back(), engine::HapticKind::LightImpact);
}

TEST_F(ShopTest, TheDescriptionBreaksAtBackslashNAndTheBarsShowTheLevelAndTheNext) {
    load();
    // In the scene's raw string the double backslash is JSON for one backslash followed by an n.
    // The label must hold a real line break in its place.
    EXPECT_EQ(label("Description"), "Jet zero\nsecond line");
    struct Case {
        int level;
        float bar, preBar;
        bool green;
    };
    // The bar is the level divided by five, and the other bar is one step ahead but stops at 1:
    // level 1 gives 0.2 and 0.4, level 5 gives 1 and 1. Green shows only at the top.
    const Case cases[] = {{0, 0, 0.2f, false}, {1, 0.2f, 0.4f, false}, {4, 0.8f, 1, false}, {5, 1, 1, true}};
    for (const Case& c : cases) {
        // The level is set without a purchase, so the panel has to follow the manager each frame
        // and not only after buying.
        manager().jetUpgrades = c.level;
        t.frames(1);
        EXPECT_FLOAT_EQ(fill("Bar"), c.bar) << "level " << c.level;
        EXPECT_FLOAT_EQ(fill("PreBar"), c.preBar) << "level " << c.level;
        EXPECT_EQ(greenShown(), c.green) << "level " << c.level;
    }
    // The last case left level 5, which picks the sixth text; a ladder of five steps has six
    // descriptions.
    EXPECT_EQ(label("Description"), "Jet top");
}

TEST_F(ShopTest, ADamagedLevelOutsideTheLadderBuysNothing) {
    load();
    wallet(1000000);
    // The first values on either side of the valid 0 to 5. With coins for every step, a purchase
    // must neither move the level, pull it back into range, nor take money.
    for (int level : {-1, 6}) {
        manager().jetUpgrades = level;
        t.frames(1);
        EXPECT_FALSE(buyShown()) << level;
        buy();
        EXPECT_EQ(manager().jetUpgrades, level);
        EXPECT_EQ(t.store().getInt("Coins"), 1000000);
    }
}

}  // namespace
