#pragma once
// In-app purchases of consumable products. There is no real store on the
// desktop: the service stays "not initialised" unless the test store is
// switched on (--test-store), and then a purchase waits for the player's
// choice in a local dialog (or a test's), completing or cancelling it.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Product {
    std::string id;
    bool consumable = true;
    bool availableToPurchase = true;
    std::string localizedPrice;  // e.g. "0,99 €"
};

// The game's side of the service.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void onInitialized() = 0;
    virtual void onInitializeFailed(const std::string& reason) = 0;
    virtual void onPurchaseComplete(const Product& product) = 0;
    virtual void onPurchaseFailed(const Product& product, const std::string& reason) = 0;
};

class Purchases {
public:

    void enableTestStore(bool on) { testStore_ = on; }
    bool testStore() const { return testStore_; }

    void initialize(std::vector<Product> catalogue, PurchaseListener* listener);
    bool initialized() const { return initialized_; }
    const Product* product(const std::string& id) const;
    // Starts a purchase; the result comes through the listener.
    void startPurchase(const std::string& id);
    // The pending purchase, waiting for the player's choice.
    const Product* pending() const;
    void choose(bool buy);
    void detach(PurchaseListener* listener);  // the listener is going away
    void reset();

private:
    bool testStore_ = false;
    bool initialized_ = false;
    std::vector<Product> catalogue_;
    PurchaseListener* listener_ = nullptr;
    std::optional<size_t> pending_;
};

}  // namespace engine
