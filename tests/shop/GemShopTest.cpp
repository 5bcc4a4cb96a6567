// The gem shop: what every article grants and what it costs, the labels with
// and without a store, the feedback of a completed, cancelled and failed
// purchase, and a purchase granted exactly once: delivered twice, delivered
// again after a restart, or granted while the profile cannot keep it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "shop/AIP_ShopScript.hpp"
#include "shop/IAP_Manager.hpp"
#include "shop/PurchaseNotice.hpp"
#include "shop/SwitchShop.hpp"
#include "support/SoundLog.hpp"
#include "support/TestGame.hpp"

using Korvo::GameManager;
using quimbly::test::SoundLog;
using quimbly::test::TestGame;
using Choice = engine::Purchases::Choice;
namespace fs = std::filesystem;

namespace {

// The paid gem pack must start this event exactly once; a cancelled or declined purchase must not
// start it at all.
const char* const kGranted = "event:/General SFX/Purchase_Complete";
const char* const kBoost = "event:/General SFX/Purchase";
const char* const kSwitch = "event:/General SFX/UI_Pickaxe_Up";

// The name is both the entity's name and its path under "Shop", the type goes into the script's
// itemType, and the text is what the label holds before any price is added.
struct Article {
    const char* name;
    const char* type;
    const char* text;  // as authored
};
// This table builds the scene and also drives the test without a store. The tests for grants and
// for priced labels keep their own lists, so a new article needs a row in each of them.
const Article kArticles[] = {
    {"Gem5", "Gem5", "5 Gems"},           {"Gem30", "Gem30", "30 Gems"},
    {"Gem70", "Gem70", "70 Gems"},        {"Gem150", "Gem150", "150 Gems"},
    {"Gem400", "Gem400", "400 Gems"},     {"Bundle", "starterbundle", "Starter Bundle"},
    {"Jet", "JetPowerup", "Jetpack"},     {"Shield", "ShieldPowerup", "Shield"},
    {"Ghost", "GhostPowerup", "Ghost"},   {"Tnt", "TntPowerup", "TNT"},
    {"Magnet", "MagnetPowerup", "Magnet"},
};

// The game manager with the store's bridge, as in the game; one button per
// article under "Shop", the two pages, a notice and the gem balance.
std::string shopScene() {
    std::string articles;
    // The comma goes before every article but the first, because JSON allows none after the last
    // element.
    for (const Article& a : kArticles) {
        if (!articles.empty()) articles += ",";
        // A std::string is needed here: a raw literal cannot be joined to a plain character
        // pointer with +.
        const std::string n = a.name;
        // For Gem5 this wires the button to "@Shop/Gem5:AIP_ShopScript.Buy" and the price to the
        // Label at "@Shop/Gem5/Text". The child must keep the name Text, since label() reads the
        // same path.
        articles += R"({ "name": ")" + n + R"(", "components": [ { "type": "Button", "onClick": ["@Shop/)" + n +
                    R"(:AIP_ShopScript.Buy"] }, { "type": "AIP_ShopScript", "itemType": ")" + a.type +
                    R"(", "priceText": "@Shop/)" + n + R"(/Text", "notice": "@Notice" } ], "children": [ { "name": "Text", "components": [ { "type": "Label", "text": ")" +
                    a.text + R"(" } ] } ] })";
    }
    return R"({ "entities": [
      { "name": "GameManager", "tag": "GameManager", "components": [
          { "type": "GameManager" }, { "type": "AnalyticsEventTracker" }, { "type": "IAP_Manager", "dontDestroy": true } ] },
      { "name": "Shop", "children": [ )" + articles + R"( ] },
      { "name": "Boosts", "active": false },
      { "name": "Tab", "components": [ { "type": "SwitchShop", "GemsShop": "@Shop", "BoostShop": "@Boosts", "item": "Gems" } ] },
      { "name": "Notice", "components": [ { "type": "Label" }, { "type": "PurchaseNotice", "unavailableText": "Store unavailable" } ] },
      { "name": "Gems", "components": [ { "type": "Label" }, { "type": "GemCount" } ] },
      { "name": "ShieldStock", "components": [ { "type": "Label" }, { "type": "StockCount", "item": "ShieldPowerup" } ] } ] })";
}

// A profile on disk (a purchase is complete only once its grant is in a
// file) and, beside it, the test store's ledger.
class GemShopTest : public ::testing::Test {
protected:
    GemShopTest() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test's name is part of the folder, so two tests never share a profile, and the
        // folder is emptied first in case an earlier run stopped before its destructor.
        dir_ = fs::path(::testing::TempDir()) / ("gem-shop-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        GameManager::resetProcessState();
    }
    // The game goes before the folder is removed, because it holds the profile inside it. The
    // reset then keeps the manager's static counts out of the next test.
    ~GemShopTest() override {
        game_.reset();
        GameManager::resetProcessState();
        fs::remove_all(dir_);
    }

    std::string profilePath() const { return (dir_ / "profile.sqlite3").string(); }
    std::string ledgerPath() const { return (dir_ / "ledger.json").string(); }

    // A fresh start of the game on the same profile and ledger.
    TestGame& start(bool store = true, bool onDisk = true) {
        // The old game must be gone before the new one opens the same profile. Assigning over it
        // alone would build the new game while the old one was still alive.
        game_.reset();
        // Gems and boosts are static, so without this reset a restart could appear to have loaded
        // values that merely stayed in memory.
        GameManager::resetProcessState();
        game_ = std::make_unique<TestGame>(engine::GameSettings{},
                                           std::make_unique<engine::PreferencesStore>(onDisk ? profilePath() : ""));
        sounds_ = std::make_unique<SoundLog>(*game_, std::vector<std::string>{kGranted, kBoost, kSwitch});
        // The store is set up before the scene loads, so the bridge meets it, or its absence, from
        // its first frame on. A ledger meant for this start must already be written by then.
        game_->purchases().enableTestStore(store, onDisk ? ledgerPath() : "");
        game_->loadInline(shopScene());
        game_->frames(2);
        return *game_;
    }
    // Back to no profile and no ledger, for the next case of a table.
    void wipe() {
        game_.reset();
        // SQLite may keep a write-ahead log and a shared-memory file beside the database, and they
        // have to go with it. Removing a file that does not exist is no error here.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(profilePath() + suffix);
        fs::remove(ledgerPath());
    }
    TestGame& t() { return *game_; }
    AIP_ShopScript& article(const std::string& name) { return t().component<AIP_ShopScript>("Shop/" + name); }
    std::string label(const std::string& name) { return t().component<engine::Label>("Shop/" + name + "/Text").text; }
    std::string notice() { return t().component<PurchaseNotice>("Notice").shownText(); }
    // Valid only after start(), because the bridge is a component of the loaded scene.
    IAP_Manager& bridge() { return *IAP_Manager::m_instance.get(); }
    // Buy() asks for the article, choose() answers for the player at the store, and the frame lets
    // the result reach the game. Boosts paid in gems can go through here too, with the default
    // choice.
    void buy(const std::string& name, Choice choice = Choice::Buy) {
        article(name).Buy();
        t().purchases().choose(choice);
        t().frames(1);
    }
    // Reads through the running game's own store, whereas onDisk() opens the file a second time.
    // In both a missing key reads as 0, so a 0 does not prove that the key was written.
    int stored(const char* key) { return t().store().getInt(key, 0); }
    // What another process would read from the profile now.
    int onDisk(const char* key) { return engine::PreferencesStore(profilePath()).getInt(key, 0); }
    // Sets the manager's fields directly and saves nothing itself. The order of the arguments
    // differs from that of Stock, so name them at the call.
    void setLevels(int jet, int magnet, int shield, int tnt, int ghost) {
        GameManager& m = *GameManager::instance.get();
        m.jetUpgrades = jet;
        m.magnetUpgrades = magnet;
        m.shieldUpgrades = shield;
        m.TNTUpgrades = tnt;
        m.ghostUpgrades = ghost;
    }
    // Replaces the whole ledger with a single paid but unconfirmed purchase. The temporary stream
    // closes at the end of the statement, so the file is complete before a following start().
    void writeLedger(const std::string& transaction, const std::string& product) {
        std::ofstream(ledgerPath()) << R"({"format": "quimbly-test-store", "serial": 1, "unconfirmed": [{"transaction": ")"
                                    << transaction << R"(", "product": ")" << product << R"("}]})";
    }

    fs::path dir_;
    std::unique_ptr<TestGame> game_;
    // The log is tied to one game, so start() makes a new one each time and its counts begin
    // again.
    std::unique_ptr<SoundLog> sounds_;
};

// The tests fill this by position: {0, 1, 0, 0, 0} is one shield. Moving a field changes the
// meaning of those tables and of stockNow().
struct Stock {
    int jet = 0, shield = 0, ghost = 0, tnt = 0, magnet = 0;
    bool operator==(const Stock&) const = default;
};
Stock stockNow() {
    return {GameManager::jetPackPowerups, GameManager::shieldPowerups, GameManager::ghostPowerups,
            GameManager::tntPowerups, GameManager::magnetPowerups};
}
// GoogleTest prints a failed comparison with this operator. It must stay in the namespace of Stock
// to be found.
std::ostream& operator<<(std::ostream& out, const Stock& s) {
    return out << "jet " << s.jet << ", shield " << s.shield << ", ghost " << s.ghost << ", tnt " << s.tnt
               << ", magnet " << s.magnet;
}

}  // namespace

// ---- the catalogue ---------------------------------------------------------------------------

TEST_F(GemShopTest, EveryArticleGrantsWhatItSellsAndTheProfileHoldsIt) {
    struct Case {
        const char* article;
        int gemsBefore;
        int gemsAfter;
        Stock stock;
    };
    // Packs add their number to the 3 gems, so Gem30 gives 33. The bundle adds 10 gems and one of
    // each boost, and a boost turns the only gem into one piece of stock.
    const Case cases[] = {
        {"Gem5", 3, 8, {}},
        {"Gem30", 3, 33, {}},
        {"Gem70", 3, 73, {}},
        {"Gem150", 3, 153, {}},
        {"Gem400", 3, 403, {}},
        {"Bundle", 3, 13, {1, 1, 1, 1, 1}},
        {"Jet", 1, 0, {1, 0, 0, 0, 0}},
        {"Shield", 1, 0, {0, 1, 0, 0, 0}},
        {"Ghost", 1, 0, {0, 0, 1, 0, 0}},
        {"Tnt", 1, 0, {0, 0, 0, 1, 0}},
        {"Magnet", 1, 0, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.article);
        wipe();
        start();
        // Adding the difference reaches the wanted balance whatever the game started with, as
        // AddGems takes a change and not a total.
        GameManager::AddGems(c.gemsBefore - GameManager::gems);
        buy(c.article);
        EXPECT_EQ(GameManager::gems, c.gemsAfter);
        EXPECT_EQ(stockNow(), c.stock);
        // Read through a second store, so a grant that lived only in the running game would fail
        // here.
        EXPECT_EQ(onDisk("Gems"), c.gemsAfter);
        EXPECT_EQ(onDisk("ShieldPowerups"), c.stock.shield);
        EXPECT_EQ(onDisk("MagnetPowerups"), c.stock.magnet);
        EXPECT_TRUE(t().purchases().unconfirmed().empty()) << "the store was told the purchase is granted";
        // The balance label is a component of its own, so it gets another frame to pick up the new
        // total.
        t().frames(1);
        EXPECT_EQ(t().component<engine::Label>("Gems").text, std::to_string(c.gemsAfter));
    }
}

TEST_F(GemShopTest, TheStarterBundleRaisesEveryLevelBelowTwoToTwoAndKeepsTheHigherOnes) {
    start();
    // The five levels cover both sides of the limit: 0 and 1 are raised to 2, 2 stays, and 3 and 5
    // must not be lowered.
    setLevels(/*jet*/ 0, /*magnet*/ 3, /*shield*/ 1, /*tnt*/ 2, /*ghost*/ 5);
    buy("Bundle");
    const GameManager& m = *GameManager::instance.get();
    EXPECT_EQ(m.jetUpgrades, 2);
    EXPECT_EQ(m.magnetUpgrades, 3);
    EXPECT_EQ(m.shieldUpgrades, 2);
    EXPECT_EQ(m.TNTUpgrades, 2);
    EXPECT_EQ(m.ghostUpgrades, 5);
    EXPECT_EQ(GameManager::gems, 10);
    EXPECT_EQ(stockNow(), (Stock{1, 1, 1, 1, 1}));
    // Only the first entry spells out std::pair; the element type is deduced from it, and the bare
    // braces convert to that type. Levels that were not raised are expected in the file as well.
    for (auto [key, level] : {std::pair{"JetPackUpgrades", 2}, {"MagnetUpgrades", 3}, {"ShieldUpgrades", 2},
                              {"TNTUpgrades", 2}, {"GhostUpgrades", 5}})
        EXPECT_EQ(onDisk(key), level) << key;
    EXPECT_EQ(onDisk("TntPowerups"), 1);
}

TEST_F(GemShopTest, ABoostTakesTheLastGemAndASecondTapWithNoneLeftDoesNothing) {
    start();
    GameManager::AddGems(1);
    t().frames(1);
    // A boost is paid in gems inside the game, so no answer from the store is needed and Buy() is
    // called alone.
    article("Shield").Buy();
    t().frames(1);
    EXPECT_EQ(GameManager::gems, 0);
    EXPECT_EQ(GameManager::shieldPowerups, 1);
    EXPECT_EQ(t().component<engine::Label>("ShieldStock").text, "1");
    EXPECT_EQ(sounds_->started(kBoost), 1);

    // With the balance at 0 all five boosts are tried. Stock, saved value and sound count must
    // stay as the first purchase left them, and only the notice changes.
    article("Shield").Buy();
    for (const char* other : {"Jet", "Ghost", "Tnt", "Magnet"}) article(other).Buy();
    t().frames(1);
    EXPECT_EQ(GameManager::gems, 0) << "never below 0";
    EXPECT_EQ(stockNow(), (Stock{0, 1, 0, 0, 0}));
    EXPECT_EQ(stored("ShieldPowerups"), 1);
    EXPECT_EQ(sounds_->started(kBoost), 1);
    EXPECT_NE(notice().find("need a gem"), std::string::npos) << notice();
}

TEST_F(GemShopTest, AProductIsRecognisedOnlyByItsExactIdentifierAndIsCompletedEitherWay) {
    struct Case {
        const char* id;
        int gems;
    };
    // The wrong spellings differ by case, a trailing space or a missing underscore, so any
    // trimming or case folding in the lookup would show up as 5 gems.
    for (const Case& c : {Case{"gem_5", 5}, Case{"Gem_5", 0}, Case{"GEM_5", 0}, Case{"gem_5 ", 0}, Case{"gem5", 0}}) {
        SCOPED_TRACE(std::string("\"") + c.id + "\"");
        wipe();
        start();
        engine::Product product;
        product.id = c.id;
        // Complete is expected for an unknown product too: it closes the transaction, which would
        // otherwise remain open with the store though there is nothing to grant.
        EXPECT_EQ(bridge().ProcessPurchase(product, std::string("t-") + c.id), engine::PurchaseProcessing::Complete);
        EXPECT_EQ(GameManager::gems, c.gems);
        // Exactly one of the two log lines may appear, so each is checked for presence in one case
        // and for absence in the other.
        const bool known = c.gems != 0;
        EXPECT_EQ(t().log().contains("ProcessPurchase: FAIL. Unrecognized product: '" + std::string(c.id) + "'"), !known);
        EXPECT_EQ(t().log().contains("ProcessPurchase: PASS. Product: '" + std::string(c.id) + "'"), known);
    }
}

// ---- what the player is told -----------------------------------------------------------------

TEST_F(GemShopTest, ACompletedACancelledAndAFailedPurchaseEachShowWhatHappened) {
    struct Case {
        Choice choice;
        int gems;
        const char* shown;
        const char* logged;
        engine::HapticKind haptic;
        int grantedSounds;
    };
    const Case cases[] = {
        {Choice::Buy, 30, "+30 gems!", "ProcessPurchase: PASS. Product: 'gem_30'", engine::HapticKind::Success, 1},
        {Choice::Cancel, 0, "Purchase cancelled",
         "OnPurchaseFailed: FAIL. Product: 'gem_30', PurchaseFailureReason: UserCancelled",
         engine::HapticKind::LightImpact, 0},
        {Choice::Decline, 0, "payment was declined",
         "OnPurchaseFailed: FAIL. Product: 'gem_30', PurchaseFailureReason: PaymentDeclined",
         engine::HapticKind::Failure, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        wipe();
        start();
        buy("Gem30", c.choice);
        EXPECT_EQ(GameManager::gems, c.gems);
        EXPECT_TRUE(t().log().contains("Purchasing product asychronously: 'gem_30'"));
        EXPECT_TRUE(t().log().contains(c.logged));
        EXPECT_NE(notice().find(c.shown), std::string::npos) << notice();
        // An assertion and not an expectation, because back() on an empty list is undefined.
        ASSERT_FALSE(t().haptics().played().empty());
        EXPECT_EQ(t().haptics().played().back(), c.haptic);
        EXPECT_EQ(sounds_->started(kGranted), c.grantedSounds);
        t().seconds(5);
        EXPECT_EQ(notice(), "") << "the message goes after a few seconds";
    }
}

TEST_F(GemShopTest, WithoutAStoreTheLabelsKeepTheirTextTheMoneyButtonsAreGreyedAndBoostsStillSell) {
    start(/*store*/ false);
    // Gives the failed start of the store time to reach the buttons and the notice before they are
    // read.
    t().frames(30);
    for (const Article& a : kArticles) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(label(a.name), a.text);
        // The gem packs and the bundle cost money and must be greyed; the five boosts cost gems
        // and stay usable without a store.
        const bool money = AIP_ShopScript::paidWithMoney(article(a.name).itemType);
        EXPECT_EQ(t().component<engine::Button>("Shop/" + std::string(a.name)).interactable, !money);
    }
    EXPECT_EQ(notice(), "Store unavailable");
    EXPECT_TRUE(t().log().contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));

    article("Gem5").Buy();  // however it is reached
    t().frames(1);
    EXPECT_TRUE(t().log().contains("BuyProductID FAIL. Not initialized."));
    EXPECT_EQ(GameManager::gems, 0);
    // The refusal must come before a purchase is opened, so nothing is left waiting for an answer.
    EXPECT_EQ(t().purchases().pending(), nullptr);

    GameManager::AddGems(2);
    article("Ghost").Buy();
    EXPECT_EQ(GameManager::gems, 1);
    EXPECT_EQ(GameManager::ghostPowerups, 1);
}

TEST_F(GemShopTest, WithAStoreEachLabelAddsItsPriceToItsAuthoredText) {
    start();
    // The whole text is compared, so the decimal comma, the euro sign and the two spaces in the
    // magnet's price all count.
    const std::pair<const char*, const char*> cases[] = {
        {"Gem5", "5 Gems 0,99 €"},      {"Gem30", "30 Gems 4,99 €"},   {"Gem70", "70 Gems 9,99 €"},
        {"Gem150", "150 Gems 19,99 €"}, {"Gem400", "400 Gems 49,99 €"}, {"Bundle", "Starter Bundle 2,99 €"},
        {"Jet", "Jetpack 1 Gem"},       {"Shield", "Shield 1 Gem"},     {"Ghost", "Ghost 1 Gem"},
        {"Tnt", "TNT 1 Gem"},           {"Magnet", "Magnet 1  Gem"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(label(name), text) << name;
        EXPECT_TRUE(t().component<engine::Button>("Shop/" + std::string(name)).interactable) << name;
    }
    EXPECT_EQ(notice(), "");
}

TEST_F(GemShopTest, TheSwitchTurnsToTheOtherPage) {
    start();
    SwitchShop& tab = t().component<SwitchShop>("Tab");
    // The item names the page being left: with Gems the gem page closes, with Boosts it opens
    // again and the boost page closes.
    tab.Switch();
    EXPECT_TRUE(t().scene().find("Boosts") != nullptr);
    EXPECT_FALSE(tab.GemsShop->activeSelf());
    EXPECT_EQ(sounds_->started(kSwitch), 1);
    EXPECT_EQ(t().haptics().played().back(), engine::HapticKind::LightImpact);
    // Set by hand, so the second press does not depend on what the first one did to the item.
    tab.item = SwitchShop::Item::Boosts;
    tab.Switch();
    EXPECT_TRUE(tab.GemsShop->activeSelf());
    EXPECT_FALSE(tab.BoostShop->activeSelf());
}

// ---- exactly once ----------------------------------------------------------------------------

TEST_F(GemShopTest, ACompletionDeliveredTwiceIsGrantedOnce) {
    start();
    engine::Product product;
    product.id = "gem_70";
    EXPECT_EQ(bridge().ProcessPurchase(product, "t-1"), engine::PurchaseProcessing::Complete);
    // The repeat must also answer Complete, or the store would go on delivering it, yet the
    // balance stays at 70 and does not become 140.
    EXPECT_EQ(bridge().ProcessPurchase(product, "t-1"), engine::PurchaseProcessing::Complete);
    EXPECT_EQ(GameManager::gems, 70);
    // The record that prevents a second grant is kept in the profile under the transaction, with
    // the product as its value.
    EXPECT_EQ(engine::PreferencesStore(profilePath()).getString("Purchase:t-1"), "gem_70");
    EXPECT_TRUE(t().log().contains("was granted before"));
    // Repeats are told apart by transaction and not by product, so the same pack under "t-2" adds
    // another 70.
    EXPECT_EQ(bridge().ProcessPurchase(product, "t-2"), engine::PurchaseProcessing::Complete);
    EXPECT_EQ(GameManager::gems, 140) << "another purchase of the same pack";
}

// The store keeps a paid purchase until the game confirms it; the game
// confirms only what is in the profile.
TEST_F(GemShopTest, APurchaseDeliveredAgainAfterARestartIsGrantedOnlyIfItWasNotBefore) {
    // Paid, and the game stopped before it granted anything: granted at the next start.
    writeLedger("t-paid", "gem_30");
    start();
    EXPECT_EQ(GameManager::gems, 30);
    EXPECT_EQ(onDisk("Gems"), 30);
    EXPECT_TRUE(t().purchases().unconfirmed().empty());
    EXPECT_NE(notice().find("+30 gems"), std::string::npos) << notice();
    // Only the game is restarted, so the 30 gems now come from the profile; a further delivery
    // would make them 60.
    start();
    EXPECT_EQ(GameManager::gems, 30) << "confirmed: not delivered a third time";

    // Granted and stored, and the game stopped before the store heard of it.
    writeLedger("t-paid", "gem_30");
    // The first part left "t-paid" recorded in the profile, and the ledger now offers it again.
    // The game must grant nothing but still confirm, so that the store's list empties.
    start();
    EXPECT_EQ(GameManager::gems, 30) << "the transaction is in the profile: not granted again";
    EXPECT_TRUE(t().purchases().unconfirmed().empty());
    EXPECT_TRUE(t().log().contains("was granted before"));
}

TEST_F(GemShopTest, AGrantTheProfileCannotKeepIsLeftWithTheStoreToBeDeliveredAgain) {
    start(/*store*/ true, /*onDisk*/ false);
    // The gems are granted in memory, but the purchase is not confirmed because its grant is in no
    // file. Confirming it would lose the gems for good when the game closes.
    buy("Gem5");
    EXPECT_EQ(GameManager::gems, 5) << "the player has it for this session";
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(t().purchases().unconfirmed().size(), 1u);
    EXPECT_EQ(t().purchases().unconfirmed()[0].productId, "gem_5");
    EXPECT_TRUE(t().log().contains(engine::log::Level::Warning, "not saved in the profile"));
}

TEST_F(GemShopTest, RestoringPurchasesAsksOnlyApplesStores) {
    start(/*store*/ false);
    bridge().RestorePurchases();
    EXPECT_TRUE(t().log().contains("RestorePurchases FAIL. Not initialized."));

    start();
    bridge().RestorePurchases();
    // The expected text names the platform reported by the store's extensions, so this check holds
    // only where that is Linux.
    EXPECT_TRUE(t().log().contains("RestorePurchases FAIL. Not supported on this platform. Current = Linux"));

    // A reference, so the platform and the callback set below are the ones the bridge sees.
    engine::StoreExtensions& apple = t().purchases().extensions();
    apple.platform = "iOS";
    int asked = 0;
    // Answers at once, so the "continuing" line is already in the log when RestorePurchases()
    // returns. The counter shows that the earlier calls never got this far.
    apple.restoreTransactions = [&](std::function<void(bool)> done) {
        ++asked;
        done(true);
    };
    bridge().RestorePurchases();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(t().log().contains("RestorePurchases started ..."));
    EXPECT_TRUE(t().log().contains(
        "RestorePurchases continuing: True. If no further messages, no purchases available to restore."));
}
