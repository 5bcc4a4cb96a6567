// The services that have no real counterpart on the desktop: browser,
// rewarded video, purchases, haptics, analytics.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/Analytics.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/RewardedVideo.hpp"

using namespace engine;

// Covers the desktop browser service: which addresses it passes to the opener and which it refuses
// with a warning.
TEST(ServicesBrowser, OpensOnlyWebAddresses) {
    struct Case { const char* url; bool opens; };
    const std::vector<Case> cases = {
        {"https://quimbly.example/feedback", true}, {"http://example.org", true}, {"HTTPS://EXAMPLE.ORG/x", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"ftp://example.org", false},
        {"https://", false}, {"https:///path", false}, {"", false}, {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false}, {"example.org", false},
    };
    Browser browser;
    int handed = 0;
    // The opener only counts, so no real browser starts. It returns true because open is expected
    // to report true for an accepted address.
    browser.setOpener([&](const std::string&) { ++handed; return true; });
    int expected = 0;
    for (const auto& c : cases) {
        // A new capture for each address keeps the warning of one refusal from satisfying the
        // check of the next.
        log::Capture capture;
        EXPECT_EQ(browser.open(c.url), c.opens) << c.url;
        EXPECT_EQ(capture.contains(log::Level::Warning, "Refused"), !c.opens) << c.url;
        // The bool adds 0 or 1, so the three accepted addresses give 3. The opener must have been
        // called exactly that often, which shows that refused addresses never reached it.
        expected += c.opens;
    }
    EXPECT_EQ(handed, expected);
}

TEST(ServicesRewardedVideo, FinishesAfterItsTimeOrWhenSkippedAndFailsWhenNotReady) {
    RewardedVideo video;
    // Collects the results of all the shows below, so the expected size grows through the test: 1
    // after the failure, 2 after the full run, 3 after the skip.
    std::vector<ShowResult> results;
    auto record = [&](ShowResult r) { results.push_back(r); };

    video.show("boostPressed", record);  // not initialised yet
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));

    video.initialize("test-game");
    EXPECT_TRUE(video.isReady("boostPressed"));
    video.show("boostPressed", record);
    EXPECT_TRUE(video.showing());
    EXPECT_FALSE(video.isReady());
    // The two steps fall on either side of the end: 0.1 short of kDuration, then 0.2 more, which
    // is 0.1 past it. The margin keeps the test clear of float rounding at the exact limit.
    video.update(RewardedVideo::kDuration - 0.1f);
    EXPECT_EQ(results.size(), 1u);
    video.update(0.2f);
    EXPECT_EQ(results.back(), ShowResult::Finished);
    EXPECT_FALSE(video.showing());

    video.show("boostPressed", record);
    // Half a second has to be less than kDuration, otherwise this update would finish the video
    // and skip would find nothing to end.
    video.update(0.5f);
    video.skip();
    EXPECT_EQ(results.back(), ShowResult::Skipped);
    video.skip();  // nothing showing: no second result
    EXPECT_EQ(results.size(), 3u);
}

namespace {
std::vector<Product> twoGemPacks() {
    Product five, thirty;
    five.id = "gem_5";
    thirty.id = "gem_30";
    return {five, thirty};
}

// Writes the store's calls into one list in the order they arrive, so a test can compare a whole
// sequence at once.
struct Listener : PurchaseListener {
    std::vector<std::string> events;
    void onInitialized() override { events.push_back("initialized"); }
    void onInitializeFailed(const std::string& r) override { events.push_back("init failed: " + r); }
    // Returned for each completed purchase. Complete lets the store forget the purchase; Pending
    // makes it keep the purchase as unconfirmed.
    PurchaseProcessing answer = PurchaseProcessing::Complete;
    // Ids are kept apart from the events, so that the events can be compared with fixed text.
    std::vector<std::string> transactions;
    PurchaseProcessing onPurchaseComplete(const Product& p, const std::string& transaction) override {
        events.push_back("bought " + p.id);
        transactions.push_back(transaction);
        return answer;
    }
    void onPurchaseFailed(const Product& p, const std::string& r) override { events.push_back("failed " + p.id + ": " + r); }
};
}  // namespace

TEST(ServicesPurchases, StayUninitialisedWithoutTheTestStoreAndOtherwiseWaitForTheChoice) {
    Purchases store;
    Listener listener;
    store.initialize(twoGemPacks(), &listener);
    EXPECT_FALSE(store.initialized());
    // On a store that failed to initialise this leaves nothing pending and tells the listener
    // nothing: the list below has no entry between "init failed" and "initialized".
    store.startPurchase("gem_5");
    EXPECT_EQ(store.pending(), nullptr);

    store.reset();
    store.enableTestStore(true);
    store.initialize(twoGemPacks(), &listener);
    ASSERT_TRUE(store.initialized());
    store.startPurchase("gem_30");
    ASSERT_NE(store.pending(), nullptr);
    // The refusal arrives at once and leaves gem_30 pending, so the Buy below still applies to
    // gem_30. That is why the gem_5 failure comes before "bought gem_30" in the list.
    store.startPurchase("gem_5");  // one at a time
    store.choose(Purchases::Choice::Buy);
    store.startPurchase("gem_5");
    store.choose(Purchases::Choice::Cancel);
    store.startPurchase("gem_5");
    store.choose(Purchases::Choice::Decline);
    // An unknown id fails without waiting for a choice, and the product handed to the listener
    // still carries the id that was asked for.
    store.startPurchase("no_such_product");
    EXPECT_EQ(store.pending(), nullptr);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"init failed: PurchasingUnavailable", "initialized",
                                                         "failed gem_5: ExistingPurchasePending", "bought gem_30",
                                                         "failed gem_5: UserCancelled", "failed gem_5: PaymentDeclined",
                                                         "failed no_such_product: ProductUnavailable"}));
    EXPECT_TRUE(store.unconfirmed().empty()) << "the game confirmed the purchase";
}

// A store keeps a bought purchase until the game confirms it, and hands it
// over again, with the same transaction id, after the game starts again.
TEST(ServicesPurchases, KeepAnUnconfirmedPurchaseInTheLedgerAndDeliverItAgainAfterARestart) {
    // The test's own name is part of the file name, so another test does not share the ledger.
    const std::string ledger = testing::TempDir() + "purchases-ledger-" +
                               testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    // A ledger left by a run that broke off would deliver its old purchase here and upset the
    // expected events.
    std::remove(ledger.c_str());
    Listener first;
    first.answer = PurchaseProcessing::Pending;  // the game stopped before it had stored the grant
    // Declared outside the block because the id has to outlive the first store.
    std::string transaction;
    {
        // The end of this block destroys the store, which stands for the game stopping. Only the
        // ledger file carries the purchase on to the next store.
        Purchases store;
        store.enableTestStore(true, ledger);
        store.initialize(twoGemPacks(), &first);
        store.startPurchase("gem_30");
        store.choose(Purchases::Choice::Buy);
        ASSERT_EQ(first.transactions.size(), 1u);
        transaction = first.transactions[0];
        EXPECT_FALSE(transaction.empty());
        store.update();
        EXPECT_EQ(first.transactions.size(), 1u) << "delivered again only after the next initialisation";
    }
    // This listener keeps the default answer, Complete, so the second delivery also confirms the
    // purchase.
    Listener second;
    Purchases store;
    store.enableTestStore(true, ledger);
    store.initialize(twoGemPacks(), &second);
    EXPECT_EQ(second.events, std::vector<std::string>{"initialized"}) << "handed over on a later frame, not inside initialize";
    store.update();
    EXPECT_EQ(second.events, (std::vector<std::string>{"initialized", "bought gem_30"}));
    EXPECT_EQ(second.transactions, std::vector<std::string>{transaction});
    EXPECT_TRUE(store.unconfirmed().empty());

    // A third store on the same file shows that the confirmation reached the ledger and not just
    // the second store's memory.
    Listener third;
    Purchases again;
    again.enableTestStore(true, ledger);
    again.initialize(twoGemPacks(), &third);
    again.update();
    EXPECT_EQ(third.events, std::vector<std::string>{"initialized"}) << "a confirmed purchase is never delivered again";
    again.startPurchase("gem_5");
    again.choose(Purchases::Choice::Buy);
    ASSERT_EQ(third.transactions.size(), 1u);
    // No unconfirmed purchase is left at this point, so an id taken from the number of kept
    // purchases would repeat the first one.
    EXPECT_NE(third.transactions[0], transaction) << "every purchase has its own id";
    std::remove(ledger.c_str());
}

TEST(ServicesPurchases, MoveAnUnreadableLedgerAsideAndStartEmpty) {
    const std::string ledger = testing::TempDir() + "purchases-ledger-unreadable.json";
    {
        // The stream closes at the end of the block, so the text is in the file before the store
        // reads it.
        std::ofstream out(ledger);
        // This is well-formed JSON, but its one entry has a number as the transaction, where ids
        // are strings, and names no product. The whole file is then set aside, not just the entry.
        out << "{\"format\": \"quimbly-test-store\", \"serial\": 3, \"unconfirmed\": [{\"transaction\": 7}]}";
    }
    log::Capture capture;
    Listener listener;
    Purchases store;
    store.enableTestStore(true, ledger);
    store.initialize(twoGemPacks(), &listener);
    // Kept purchases are delivered by update, so the list below would show any that had been taken
    // from the bad file.
    store.update();
    EXPECT_EQ(listener.events, std::vector<std::string>{"initialized"});
    EXPECT_TRUE(capture.contains(log::Level::Warning, "not a test store ledger"));
    EXPECT_TRUE(std::filesystem::exists(ledger + ".unreadable"));
    // Left in place, this file would satisfy the exists check of the next run.
    std::filesystem::remove(ledger + ".unreadable");
}

TEST(ServicesHapticsAndAnalytics, RecordWhatThePlatformWasAskedFor) {
    Haptics haptics;
    std::vector<int> rumbles;
    haptics.setDevice([&](const RumblePattern& p) { rumbles.push_back(p.milliseconds); });
    haptics.play(HapticKind::MediumImpact);
    haptics.play(HapticKind::Success);
    EXPECT_EQ(haptics.played(), (std::vector<HapticKind>{HapticKind::MediumImpact, HapticKind::Success}));
    // Only the number of rumbles is checked, which leaves the lengths of the patterns free to
    // change.
    EXPECT_EQ(rumbles.size(), 2u);

    Analytics analytics;
    analytics.track("RunEnded", {{"coins", "12"}, {"theme", "ice"}});
    ASSERT_EQ(analytics.recorded().size(), 1u);
    const std::string& line = analytics.recorded()[0];
    EXPECT_NE(line.find("\"event\":\"RunEnded\""), std::string::npos) << line;
    // The value was passed as the text "12" but is written as a bare number, while "ice" keeps its
    // quotes. The comma shows that the number ends there and that another field follows.
    EXPECT_NE(line.find("\"coins\":12,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"theme\":\"ice\""), std::string::npos) << line;
}
