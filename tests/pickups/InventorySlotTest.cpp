// The inventory's slots: the stock shown, a tap spending exactly one item
// and starting its power, the TNT slot's avalanche, a damaged negative stock,
// the stock kept in the profile for the next start, and the first slot that
// an added crate fills.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.hpp"
#include "pickups/InventoryManager.hpp"
#include "pickups/InventorySlot.hpp"
#include "pickups/Pickup.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiImage.hpp"
#include "player/PlayerFixture.hpp"

using Korvo::GameManager;
using MT = PlayerController::MovementType;

namespace {

// An inactive crate that stands for its kind, as the scene keeps them.
std::string crateJson(const std::string& name, const std::string& kind, const std::string& sprite) {
    // The slot reads what it stores from these components: the Pickup's kind decides stock and
    // power, and the sprite becomes the icon when a crate is added.
    return R"({ "name": ")" + name + R"(", "active": false, "components": [
        { "type": "SpriteRenderer", "sprite": ")" + sprite + R"(" },
        { "type": "Pickup", "pickupType": ")" + kind + R"(" } ] })";
}

// The label starts as "?", so a number in it proves that the slot wrote it, and a "?" still there
// proves that it did not.
std::string slotJson(const std::string& name, const std::string& crate) {
    return R"({ "name": ")" + name + R"(", "components": [
        { "type": "UiImage" }, { "type": "Button" },
        { "type": "InventorySlot", "StoredItem": "@)" + crate + R"(", "UsesText": "@)" + name + R"(/Count" } ],
      "children": [ { "name": "Count", "components": [ { "type": "Label", "text": "?" } ] } ] })";
}

// The game t and the character pc() come from PlayerFixture. Loading is a method of its own so
// that a test can start the game again on the same profile.
class InventorySlotTest : public player_test::PlayerFixture {
protected:
    void SetUp() override { loadInventory(); }
    void loadInventory() {
        // Seven slots' worth of kinds are not needed by the manager: its InventorySlots names Jet
        // and Shield, in that order, and the other slots are tapped directly.
        const std::string list = player_test::kCamera + "," + player_test::kOverlay + "," +
            player_test::characterJson() + "," +
            R"({ "name": "GameManager", "tag": "GameManager", "components": [
                   { "type": "GameManager", "Avalanche0": "#templates/rockfall" }, { "type": "AnalyticsEventTracker" } ] },)" +
            crateJson("JetCrate", "jetpack", "steel") + "," + crateJson("ShieldCrate", "shield", "ice") + "," +
            crateJson("GhostCrate", "ghost", "noise") + "," + crateJson("TntCrate", "avalanche", "hazard") + "," +
            crateJson("MagnetCrate", "coinMag", "bricks") + "," + crateJson("Coin", "coin", "") + "," +
            slotJson("Jet", "JetCrate") + "," + slotJson("Shield", "ShieldCrate") + "," +
            slotJson("Ghost", "GhostCrate") + "," + slotJson("Tnt", "TntCrate") + "," +
            slotJson("Magnet", "MagnetCrate") + "," + slotJson("CoinSlot", "Coin") + "," +
            R"({ "name": "Inventory", "components": [ { "type": "InventoryManager",
                   "InventorySlots": ["@Jet", "@Shield"], "JetPackPowerUp": "@JetCrate" } ] })";
        // The second argument supplies the template that GameManager's Avalanche0 refers to. Its
        // entity name, Rockfall, is what the TNT test searches for.
        t.loadInline(R"({ "entities": [)" + list + "] }", {{"templates/rockfall", R"({ "name": "Rockfall" })"}});
        // The slots write their counts during a frame, so one has to run before a test reads a
        // label.
        t.frames(1);
    }
    InventorySlot& slot(const std::string& name) { return t.component<InventorySlot>(name); }
    std::string shown(const std::string& name) { return t.component<engine::Label>(name + "/Count").text; }
    // A tap, then the next frame.
    void tap(const std::string& name) {
        // Calls the slot itself and not its Button, so a greyed slot still receives the tap and
        // has to refuse it on its own.
        slot(name).UseItem();
        t.frames(1);
    }
};

TEST_F(InventorySlotTest, AnEmptySlotShowsZeroGreyedAndATapChangesNothing) {
    EXPECT_FALSE(t.component<engine::Button>("Jet").interactable);
    tap("Jet");
    tap("Shield");
    EXPECT_EQ(shown("Jet"), "0");
    EXPECT_EQ(pc().movementType, MT::standard);
    EXPECT_FALSE(pc().shielded);
    // An empty slot's tap must not write to the profile at all, not even a zero.
    EXPECT_FALSE(t.store().hasKey("JetPackPowerups"));
}

// Each kind: a stock of 3, one tap, the power running, 2 left and saved.
TEST_F(InventorySlotTest, ATapSpendsExactlyOneItemStartsItsPowerAndSavesTheStock) {
    // The stock is a pointer to GameManager's static, so the loop can set and read it for any
    // kind. The started check is a plain function pointer, which the lambdas convert to because
    // they capture nothing.
    struct Case {
        const char* slot;
        int* stock;
        const char* key;
        bool (*started)(const PlayerController&);
    };
    const Case cases[] = {
        {"Jet", &GameManager::jetPackPowerups, "JetPackPowerups",
         [](const PlayerController& p) { return p.movementType == MT::jetpack; }},
        {"Shield", &GameManager::shieldPowerups, "ShieldPowerups", [](const PlayerController& p) { return p.shielded; }},
        {"Ghost", &GameManager::ghostPowerups, "GhostPowerups", [](const PlayerController& p) { return p.ghostActive; }},
        {"Magnet", &GameManager::magnetPowerups, "MagnetPowerups",
         [](const PlayerController& p) { return p.coinMagClock > 0; }},
    };
    // All four kinds run in the same scene, one after another, so each power is checked to be off
    // before its own tap.
    for (const Case& c : cases) {
        *c.stock = 3;
        t.frames(1);
        EXPECT_EQ(shown(c.slot), "3") << c.slot;
        EXPECT_TRUE(t.component<engine::Button>(c.slot).interactable) << c.slot;
        EXPECT_FALSE(c.started(pc())) << c.slot;
        tap(c.slot);
        EXPECT_TRUE(c.started(pc())) << c.slot;
        EXPECT_EQ(*c.stock, 2) << c.slot;
        // The default of -1 tells a key that was never saved from a saved stock.
        EXPECT_EQ(t.store().getInt(c.key, -1), 2) << c.slot;
        EXPECT_EQ(shown(c.slot), "2") << c.slot;
    }
    EXPECT_EQ(GameManager::instance->jetPickup + GameManager::instance->shieldPickup +
                  GameManager::instance->magPickup, 0) << "stored items are not counted as pickups";
}

TEST_F(InventorySlotTest, TheTntSlotDropsOneAvalancheWithoutTheCratesTally) {
    // With a stock of one, the first tap spends it and the second finds 0.
    GameManager::tntPowerups = 1;
    t.frames(1);
    tap("Tnt");
    EXPECT_NE(t.scene().find("Rockfall"), nullptr);
    EXPECT_EQ(t.store().getInt("TntPowerups", -1), 0);
    EXPECT_EQ(GameManager::instance->avalanchePickup, 0);
    tap("Tnt");
    int rockfalls = 0;
    // Adds 1 for each root entity of that name. Finding one Rockfall would not be enough, as the
    // second tap could have dropped another.
    for (engine::Entity* e : t.scene().roots()) rockfalls += e->name() == "Rockfall";
    EXPECT_EQ(rockfalls, 1);
}

// A damaged profile: shown as it is, and the next tap puts it right without
// starting anything. The magnet's stock is left as it is.
TEST_F(InventorySlotTest, ANegativeStockIsShownThenSetToZeroByATapThatStartsNothing) {
    // The two kinds differ below zero: a tap takes the jetpack's -2 to 0 and saves it, while the
    // magnet's -1 survives its tap. Neither power starts.
    GameManager::jetPackPowerups = -2;
    GameManager::magnetPowerups = -1;
    t.frames(1);
    EXPECT_EQ(shown("Jet"), "-2");
    EXPECT_EQ(shown("Magnet"), "-1");
    tap("Jet");
    tap("Magnet");
    EXPECT_EQ(GameManager::jetPackPowerups, 0);
    EXPECT_EQ(t.store().getInt("JetPackPowerups", -1), 0);
    EXPECT_EQ(shown("Jet"), "0");
    EXPECT_EQ(pc().movementType, MT::standard);
    EXPECT_EQ(GameManager::magnetPowerups, -1);
    EXPECT_FALSE(pc().coinMagClock > 0);
}

TEST_F(InventorySlotTest, TheStockSpentIsWhatTheNextStartLoads) {
    // The profile is written first, then the statics are cleared and the scene loaded again,
    // because the stock is read from the profile at the start. Loaded as 4, one tap makes it 3,
    // and the second start must find that 3.
    t.store().setInt("ShieldPowerups", 4);
    GameManager::resetProcessState();
    loadInventory();
    EXPECT_EQ(shown("Shield"), "4");
    tap("Shield");
    GameManager::resetProcessState();  // a new start of the program, the same profile
    loadInventory();
    EXPECT_EQ(GameManager::shieldPowerups, 3);
    EXPECT_EQ(shown("Shield"), "3");
}

TEST_F(InventorySlotTest, ACoinSlotShowsNoCountAndDoesNothing) {
    // A coin has no stock to show or spend. The jetpack's 5 is there to show that the tap does not
    // take from another kind instead.
    GameManager::jetPackPowerups = 5;
    t.frames(1);
    tap("CoinSlot");
    EXPECT_EQ(shown("CoinSlot"), "?");
    EXPECT_EQ(GameManager::jetPackPowerups, 5);
    EXPECT_EQ(pc().movementType, MT::standard);
}

TEST_F(InventorySlotTest, AnAddedCrateGoesIntoTheFirstSlotOnlyWhenItIsFree) {
    InventoryManager& inventory = t.component<InventoryManager>("Inventory");
    // Taken from the Shield slot, which keeps it, so after the first Add both slots refer to the
    // same crate.
    engine::Entity& shieldCrate = *slot("Shield").StoredItem;
    inventory.Add(shieldCrate);
    EXPECT_EQ(slot("Jet").StoredItem.get(), &shieldCrate);
    EXPECT_EQ(t.component<engine::UiImage>("Jet").sprite, "ice") << "the crate's look is the icon";
    // StoringItem is what marks a slot as taken. The Jet slot already referred to its own crate,
    // and the first Add replaced it all the same. With the flag set, the ghost crate is turned
    // away.
    slot("Jet").StoringItem = true;
    inventory.Add(*slot("Ghost").StoredItem);
    EXPECT_EQ(slot("Jet").StoredItem.get(), &shieldCrate);
    EXPECT_EQ(slot("Shield").StoredItem->name(), "ShieldCrate") << "later slots are not looked at";
}

}  // namespace
