/*
 * Connects the game to the platform store: it registers the catalogue, starts purchases and grants
 * what the store delivers. InitializePurchasing() passes this object as listener, and
 * OnInitialized() then fills the shared store pointers on which buying, prices and restoring
 * depend. A started purchase comes back through ProcessPurchase() or OnPurchaseFailed(), not
 * through the call that began it. ProcessPurchase() records each transaction beside its grant, so
 * a repeated delivery adds nothing, and its return value tells the store whether the purchase is
 * finished. Results for the player pass through report().
 */
#include "shop/IAP_Manager.hpp"

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "ui/Korvo_UI_Manager.hpp"


namespace {

const char* const kGrantedSound = "event:/General SFX/Purchase_Complete";

// What the player reads when a purchase did not go through, by the store's reason.
std::string failureText(const std::string& reason) {
    // Reasons without a wording of their own fall through to the last line, which shows the
    // store's reason in brackets. A cancellation does not get here, as OnPurchaseFailed() answers
    // it first.
    if (reason == engine::PurchaseFailure::PaymentDeclined) return "The payment was declined. Nothing was charged.";
    if (reason == engine::PurchaseFailure::ExistingPurchasePending)
        return "Another purchase is still open. Finish it first.";
    if (reason == engine::PurchaseFailure::ProductUnavailable) return "That pack is not on sale right now.";
    return "The purchase did not go through (" + reason + ").";
}

// Raises levels 0 and 1 to 2 and leaves 3 at 3, so the bundle never lowers an upgrade.
int levelAtLeastTwo(int level) { return level <= 1 ? 2 : level; }

}  // namespace

void IAP_Manager::fields(engine::Fields<IAP_Manager>& f) {
    singletonFields(f);
    f.field("gem_5", &IAP_Manager::gem_5);
    f.field("gem_30", &IAP_Manager::gem_30);
    f.field("gem_70", &IAP_Manager::gem_70);
    f.field("gem_150", &IAP_Manager::gem_150);
    f.field("gem_400", &IAP_Manager::gem_400);
    f.field("starterbundle", &IAP_Manager::starterbundle);
    f.field("referencePrices", &IAP_Manager::referencePrices);
    f.op("InitializePurchasing", &IAP_Manager::InitializePurchasing);
    f.op("Buy5Gems", &IAP_Manager::Buy5Gems);
    f.op("Buy30Gems", &IAP_Manager::Buy30Gems);
    f.op("Buy70Gems", &IAP_Manager::Buy70Gems);
    f.op("Buy150Gems", &IAP_Manager::Buy150Gems);
    f.op("Buy400Gems", &IAP_Manager::Buy400Gems);
    f.op("BuyBundle", &IAP_Manager::BuyBundle);
    f.op("RestorePurchases", &IAP_Manager::RestorePurchases);
}

// ---- life -----------------------------------------------------------------------------------

void IAP_Manager::onStart() {
    // The store pointers are shared, not per object, so a manager that starts while they are set
    // does not register again.
    if (!m_StoreController) InitializePurchasing();
}

void IAP_Manager::onDestroy() {
    // Only a manager that called initialize() has anything to detach.
    if (!listening_) return;
    engine::Purchases& store = scene().purchases();
    store.detach(this);
    // The pointers outlive this object, so they are cleared along with the listener;
    // IsInitialized() then turns false and the shop's money buttons go grey.
    if (m_StoreController == &store) {
        m_StoreController = nullptr;
        m_StoreExtensionProvider = nullptr;
    }
    listening_ = false;
}

// ---- the store ------------------------------------------------------------------------------

void IAP_Manager::InitializePurchasing() {
    if (IsInitialized()) return;
    // The order matters: referencePrices is matched by position. With four prices given, gem_5 to
    // gem_150 receive them, while gem_400 and the bundle keep the product's default.
    const std::string* ids[] = {&gem_5, &gem_30, &gem_70, &gem_150, &gem_400, &starterbundle};
    std::vector<engine::Product> catalogue;
    for (size_t i = 0; i < std::size(ids); ++i) {
        engine::Product p;
        p.id = *ids[i];
        // Applies to the starter bundle as well, so it can be bought more than once.
        p.consumable = true;
        if (i < referencePrices.size()) p.referencePrice = referencePrices[i];
        catalogue.push_back(std::move(p));
    }
    // Set before the store answers, so that a manager destroyed while waiting, or after a failed
    // start, still detaches.
    listening_ = true;
    scene().purchases().initialize(std::move(catalogue), this);
}

bool IAP_Manager::IsInitialized() { return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr; }

void IAP_Manager::OnInitialized() {
    engine::log::info("OnInitialized: PASS");
    // Once both pointers are set IsInitialized() turns true, which also ends the price wait in the
    // shop's labels.
    m_StoreController = &scene().purchases();
    m_StoreExtensionProvider = &m_StoreController->extensions();
}

// The pointers stay null, so money buttons remain disabled and a later InitializePurchasing() may
// try again.
void IAP_Manager::OnInitializeFailed(const std::string& reason) {
    engine::log::info("OnInitializeFailed InitializationFailureReason:{}", reason);
}

void IAP_Manager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        engine::log::info("BuyProductID FAIL. Not initialized.");
        report(OutcomeKind::Failed, "The store is not available, so gem packs cannot be bought now.");
        return;
    }
    // An unknown id gives no product and is treated like one that is not for sale: both end in a
    // Failed outcome without reaching the store.
    const engine::Product* product = m_StoreController->product(productId);
    if (product && product->availableToPurchase) {
        engine::log::info("Purchasing product asychronously: '{}'", productId);
        m_StoreController->startPurchase(productId);
        return;
    }
    engine::log::info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    report(OutcomeKind::Failed, failureText(engine::PurchaseFailure::ProductUnavailable));
}

void IAP_Manager::Buy5Gems() { BuyProductID(gem_5); }
void IAP_Manager::Buy30Gems() { BuyProductID(gem_30); }
void IAP_Manager::Buy70Gems() { BuyProductID(gem_70); }
void IAP_Manager::Buy150Gems() { BuyProductID(gem_150); }
void IAP_Manager::Buy400Gems() { BuyProductID(gem_400); }
void IAP_Manager::BuyBundle() { BuyProductID(starterbundle); }

// Gives an empty string both before the store is ready and for an id it does not know, so callers
// need no check of their own.
std::string IAP_Manager::GetPublicPriceFromStore(const std::string& productId) {
    if (!IsInitialized()) return {};
    const engine::Product* product = m_StoreController->product(productId);
    return product ? product->localizedPrice : std::string();
}

void IAP_Manager::RestorePurchases() {
    if (!IsInitialized()) {
        engine::log::info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    const std::string& platform = m_StoreExtensionProvider->platform;
    // Both the exact platform name and a restore function are needed; otherwise the request is
    // only logged.
    if ((platform == "iOS" || platform == "macOS") && m_StoreExtensionProvider->restoreTransactions) {
        engine::log::info("RestorePurchases started ...");
        // The callback captures nothing, so it stays valid even if this manager is gone when the
        // store answers.
        m_StoreExtensionProvider->restoreTransactions([](bool result) {
            engine::log::info("RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
                              result ? "True" : "False");
        });
        return;
    }
    engine::log::info("RestorePurchases FAIL. Not supported on this platform. Current = {}", platform);
}

// ---- granting -------------------------------------------------------------------------------

engine::PurchaseProcessing IAP_Manager::ProcessPurchase(const engine::Product& product,
                                                        const std::string& transactionId) {
    // Complete closes the purchase, while Pending leaves it with the store for another delivery.
    // Every check that can refuse comes before the grant, so a refused delivery has changed
    // nothing in the balance or the upgrades.
    const std::string& id = product.id;
    const bool known = id == gem_5 || id == gem_30 || id == gem_70 || id == gem_150 || id == gem_400 || id == starterbundle;
    if (!known) {
        engine::log::info("ProcessPurchase: FAIL. Unrecognized product: '{}'", id);
        report(OutcomeKind::Failed, "The store delivered something this game does not sell; nothing was added.");
        // Complete rather than Pending, since delivering an unknown product again could not end
        // differently.
        return engine::PurchaseProcessing::Complete;
    }
    engine::log::info("ProcessPurchase: PASS. Product: '{}'", id);

    // Without the game manager there is nowhere to keep the grant: the store
    // keeps the purchase and hands it over again at the next start.
    if (!Korvo::GameManager::instance.alive()) {
        engine::log::error("ProcessPurchase: no game manager to grant '{}' to; the purchase stays with the store", id);
        return engine::PurchaseProcessing::Pending;
    }
    // Gem packs need only the static AddGems(), but the bundle raises levels on a manager object.
    // It is looked up before the batch opens because grantStarterBundle() dereferences it
    // unchecked.
    if (id == starterbundle) {
        engine::Entity* holder = scene().findWithTag("GameManager");
        GameManager = holder ? holder->get<Korvo::GameManager>() : nullptr;
        if (!GameManager) {
            engine::log::error("ProcessPurchase: no game manager tagged \"GameManager\" to raise the upgrades of; "
                               "the purchase stays with the store");
            return engine::PurchaseProcessing::Pending;
        }
    }

    engine::PreferencesStore& store = scene().store();
    const std::string record = std::string(Korvo::ProfileKeys::GrantedPurchasePrefix) + transactionId;
    // If transaction T1 is delivered a second time, its record is found and the purchase is closed
    // without adding gems. A delivery with an empty id has no record to find and skips this check.
    if (!transactionId.empty() && store.hasKey(record)) {
        engine::log::info("ProcessPurchase: transaction {} ('{}') was granted before; not granting it again",
                          transactionId, id);
        return engine::PurchaseProcessing::Complete;
    }

    // The grant and its transaction reach the profile together or not at all.
    std::string shown;
    bool saved = false;
    {
        // The batch must be open before grant() runs, so that the grant's writes and the record
        // share one commit. The inner scope ends the batch before the outcome is reported.
        engine::PreferencesStore::Batch batch(store);
        grant(id, shown);
        if (!transactionId.empty()) store.setString(record, id);
        saved = batch.commit();
    }
    // Reported even when the commit failed, because the player does hold the grant for this
    // session. The return value below is what tells the store about the failed save.
    report(OutcomeKind::Granted, shown);
    Korvo::UI::Korvo_UI_Manager::EventSound(scene(), kGrantedSound);
    scene().haptics().play(engine::HapticKind::Success);
    if (!saved) {
        engine::log::warn("ProcessPurchase: '{}' is granted for this session but not saved in the profile; "
                          "the store will deliver it again",
                          id);
        return engine::PurchaseProcessing::Pending;
    }
    return engine::PurchaseProcessing::Complete;
}

bool IAP_Manager::grant(const std::string& id, std::string& shown) {
    const struct {
        const std::string* id;
        int gems;
    } packs[] = {{&gem_5, 5}, {&gem_30, 30}, {&gem_70, 70}, {&gem_150, 150}, {&gem_400, 400}};
    // Ids are compared with the fields, not with fixed strings, so scene data may rename a
    // product. An id equal to gem_70 adds 70 gems and shows "+70 gems!".
    for (const auto& pack : packs) {
        if (id != *pack.id) continue;
        Korvo::GameManager::AddGems(pack.gems);
        shown = "+" + std::to_string(pack.gems) + " gems!";
        return true;
    }
    if (id == starterbundle) {
        grantStarterBundle();
        shown = "Starter bundle: +10 gems, every upgrade at level 2 or more, and one of each boost!";
        return true;
    }
    return false;
}

// Needs GameManager already set, which ProcessPurchase() does just before. Runs inside the
// caller's batch, so it must not be called on its own if the grant is to be saved with its
// transaction.
void IAP_Manager::grantStarterBundle() {
    Korvo::GameManager& m = *GameManager.get();
    Korvo::GameManager::AddGems(10);
    m.ghostUpgrades = levelAtLeastTwo(m.ghostUpgrades);
    m.TNTUpgrades = levelAtLeastTwo(m.TNTUpgrades);
    m.shieldUpgrades = levelAtLeastTwo(m.shieldUpgrades);
    m.jetUpgrades = levelAtLeastTwo(m.jetUpgrades);
    m.magnetUpgrades = levelAtLeastTwo(m.magnetUpgrades);
    // Saved now; the powerup values of the new levels apply from the next start of the game.
    m.Upgrade();
    Korvo::GameManager::AddJetPowerup();
    Korvo::GameManager::AddMagnetPowerup();
    Korvo::GameManager::AddGhostPowerup();
    Korvo::GameManager::AddShieldPowerup();
    Korvo::GameManager::AddTntPowerup();
}

void IAP_Manager::OnPurchaseFailed(const engine::Product& product, const std::string& reason) {
    engine::log::info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", product.id, reason);
    // Backing out is the player's own choice, so it is kept apart from failures, with its own
    // outcome kind and a lighter haptic.
    if (reason == engine::PurchaseFailure::UserCancelled) {
        report(OutcomeKind::Cancelled, "Purchase cancelled. Nothing was charged.");
        scene().haptics().play(engine::HapticKind::LightImpact);
        return;
    }
    report(OutcomeKind::Failed, failureText(reason));
    scene().haptics().play(engine::HapticKind::Failure);
}

// The count rises even when the same message comes twice, so a reader that remembers the last
// count can tell a new outcome from an old one.
void IAP_Manager::report(OutcomeKind kind, std::string message) {
    lastOutcome = {kind, std::move(message)};
    ++outcomeCount;
}
