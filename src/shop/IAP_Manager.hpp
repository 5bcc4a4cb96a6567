#pragma once
// The game's one bridge to the store: it hands the store the catalogue of
// six consumable products, starts purchases, and grants what a completed
// purchase bought.
//
// A purchase is granted exactly once. The store names each purchase with a
// transaction id and keeps offering it until the game confirms it; the grant
// and the id ("Purchase:<id>") go to the profile together in one store
// write, and only then is the purchase confirmed. A completion that arrives
// again (twice, or after a restart in the middle of granting) finds its id
// and grants nothing; one the profile could not take is left unconfirmed, to
// be delivered again.
//
// Outcomes the player should see (granted, cancelled, failed) are kept for
// the shop's notice; everything else goes to the log only.
#include <string>
#include <vector>

#include "core/Singleton.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/services/Purchases.hpp"

namespace Korvo {
class GameManager;
}

class IAP_Manager : public Korvo::Singleton<IAP_Manager>, public engine::PurchaseListener {
public:
    // The store's controller and its platform extensions, set when it is ready.
    static inline engine::Purchases* m_StoreController = nullptr;
    static inline engine::StoreExtensions* m_StoreExtensionProvider = nullptr;

    std::string gem_5 = "gem_5";
    std::string gem_30 = "gem_30";
    std::string gem_70 = "gem_70";
    std::string gem_150 = "gem_150";
    std::string gem_400 = "gem_400";
    std::string starterbundle = "starterbundle";
    // The prices the products are set up with in the stores, in the order
    // above; a real store shows its own, the desktop's test store shows these.
    std::vector<std::string> referencePrices{"0,99 €", "4,99 €", "9,99 €", "19,99 €", "49,99 €", "2,99 €"};
    engine::Ref<Korvo::GameManager> GameManager;  // found when the starter bundle is granted

    // What became of the latest purchase, for the shop's notice.
    enum class OutcomeKind { Granted, Cancelled, Failed };
    struct Outcome {
        OutcomeKind kind = OutcomeKind::Granted;
        std::string message;
    };
    int outcomeCount = 0;  // outcomes so far; a notice shows each new one once
    Outcome lastOutcome;

    static void fields(engine::Fields<IAP_Manager>& f);

    void InitializePurchasing();
    static bool IsInitialized();
    void BuyProductID(const std::string& productId);
    void Buy5Gems();
    void Buy30Gems();
    void Buy70Gems();
    void Buy150Gems();
    void Buy400Gems();
    void BuyBundle();
    static std::string GetPublicPriceFromStore(const std::string& productId);
    void RestorePurchases();

    // The store's callbacks.
    void OnInitialized();
    void OnInitializeFailed(const std::string& reason);
    engine::PurchaseProcessing ProcessPurchase(const engine::Product& product, const std::string& transactionId);
    void OnPurchaseFailed(const engine::Product& product, const std::string& reason);

    void onStart() override;
    void onDestroy() override;

private:
    void onInitialized() override { OnInitialized(); }
    void onInitializeFailed(const std::string& reason) override { OnInitializeFailed(reason); }
    engine::PurchaseProcessing onPurchaseComplete(const engine::Product& product,
                                                  const std::string& transactionId) override {
        return ProcessPurchase(product, transactionId);
    }
    void onPurchaseFailed(const engine::Product& product, const std::string& reason) override {
        OnPurchaseFailed(product, reason);
    }

    // Gives what the product buys; false when it is none of the six.
    bool grant(const std::string& productId, std::string& shown);
    void grantStarterBundle();
    void report(OutcomeKind kind, std::string message);

    bool listening_ = false;  // this instance is the store's listener
};
