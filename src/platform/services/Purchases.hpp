#pragma once
// In-app purchases of consumable products. There is no real store on the
// desktop: the service stays "not initialised" unless the test store is
// switched on (--test-store), and then a purchase waits for the player's
// choice in a local dialog (or a test's): bought, cancelled, or declined as
// a card payment would be.
//
// Like a phone's store, the test store gives every bought purchase a
// transaction id and keeps it, unconfirmed, until the game has said that it
// granted it. A purchase still unconfirmed when the game stops (a crash, a
// kill in the middle of granting) is delivered again after the next
// initialisation, so the game must grant by transaction id: once, however
// often a completion arrives. With a ledger file the unconfirmed purchases
// outlast the process, as a store's account does.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Product {
    std::string id;
    bool consumable = true;
    bool availableToPurchase = true;
    std::string localizedPrice;  // the store's price in the player's currency, e.g. "0,99 €"
    // The price the product is set up with in the stores. A real store
    // reports its own localizedPrice; the test store takes this one.
    std::string referencePrice;
};

// What the game says after it has been handed a completed purchase.
enum class PurchaseProcessing {
    Complete,  // granted and safely stored: the store forgets the purchase
    Pending,   // not stored yet: the store delivers it again after the next initialisation
};

// Why a purchase did not complete, in the words the stores use.
namespace PurchaseFailure {
inline constexpr const char* UserCancelled = "UserCancelled";
inline constexpr const char* PaymentDeclined = "PaymentDeclined";
inline constexpr const char* ExistingPurchasePending = "ExistingPurchasePending";
inline constexpr const char* ProductUnavailable = "ProductUnavailable";
}  // namespace PurchaseFailure

// The game's side of the service.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void onInitialized() = 0;
    virtual void onInitializeFailed(const std::string& reason) = 0;
    // `transactionId` is the store's own name for this one purchase; a
    // purchase delivered again comes with the same id.
    virtual PurchaseProcessing onPurchaseComplete(const Product& product, const std::string& transactionId) = 0;
    virtual void onPurchaseFailed(const Product& product, const std::string& reason) = 0;
};

// What a store offers beside buying, by platform.
struct StoreExtensions {
    std::string platform = "Linux";  // where the store runs, as its maker names it
    // Only Apple's stores ask the account for its earlier purchases again;
    // empty elsewhere. The callback tells whether the request went through.
    std::function<void(std::function<void(bool)>)> restoreTransactions;
};

class Purchases {
public:
    // The player's answer in the test store's dialog.
    enum class Choice { Buy, Cancel, Decline };

    // `ledgerPath`: where the test store keeps its unconfirmed purchases
    // between launches; empty keeps them for this process only.
    void enableTestStore(bool on, std::string ledgerPath = {});
    bool testStore() const { return testStore_; }

    void initialize(std::vector<Product> catalogue, PurchaseListener* listener);
    bool initialized() const { return initialized_; }
    const Product* product(const std::string& id) const;
    StoreExtensions& extensions() { return extensions_; }
    // Starts a purchase; the result comes through the listener.
    void startPurchase(const std::string& id);
    // The pending purchase, waiting for the player's choice.
    const Product* pending() const;
    void choose(Choice choice);
    // Hands purchases bought earlier and never confirmed to the listener, as
    // a store does soon after initialisation; the host calls it every frame.
    void update();
    // Purchases bought and not yet confirmed by the game, by transaction id.
    struct Unconfirmed {
        std::string transactionId;
        std::string productId;
    };
    const std::vector<Unconfirmed>& unconfirmed() const { return unconfirmed_; }
    void detach(PurchaseListener* listener);  // the listener is going away
    void reset();

private:
    void deliver(const Unconfirmed& purchase);
    void confirm(const std::string& transactionId);
    std::string nextTransactionId();
    void loadLedger();
    void saveLedger() const;

    bool testStore_ = false;
    bool initialized_ = false;
    std::string ledgerPath_;
    std::vector<Product> catalogue_;
    StoreExtensions extensions_;
    PurchaseListener* listener_ = nullptr;
    std::optional<size_t> pending_;
    std::vector<Unconfirmed> unconfirmed_;
    std::deque<std::string> redeliveries_;  // transaction ids to hand over again
    unsigned long long serial_ = 0;
};

}  // namespace engine
