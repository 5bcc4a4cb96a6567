#include "platform/services/Purchases.hpp"

#include "platform/services/Log.hpp"

namespace engine {

void Purchases::initialize(std::vector<Product> catalogue, PurchaseListener* listener) {
    listener_ = listener;
    if (!testStore_) {
        log::info("Purchases: no store on this device; start with --test-store to try purchases");
        if (listener_) listener_->onInitializeFailed("PurchasingUnavailable");
        return;
    }
    catalogue_ = std::move(catalogue);
    for (auto& p : catalogue_)
        if (p.localizedPrice.empty()) p.localizedPrice = "test";
    initialized_ = true;
    log::info("Purchases: test store ready with {} products", catalogue_.size());
    if (listener_) listener_->onInitialized();
}

const Product* Purchases::product(const std::string& id) const {
    for (auto& p : catalogue_)
        if (p.id == id) return &p;
    return nullptr;
}

void Purchases::startPurchase(const std::string& id) {
    const Product* p = product(id);
    if (!initialized_ || !p) {
        log::warn("Purchases: cannot buy \"{}\"", id);
        return;
    }
    if (pending_) {
        log::warn("Purchases: \"{}\" waits for a choice already", catalogue_[*pending_].id);
        if (listener_) listener_->onPurchaseFailed(*p, "ExistingPurchasePending");
        return;
    }
    pending_ = static_cast<size_t>(p - catalogue_.data());
    log::info("Purchases: asking the player about \"{}\"", id);
}

const Product* Purchases::pending() const { return pending_ ? &catalogue_[*pending_] : nullptr; }

void Purchases::choose(bool buy) {
    if (!pending_) return;
    const Product product = catalogue_[*pending_];
    pending_.reset();
    log::info("Purchases: \"{}\" {}", product.id, buy ? "bought (test store)" : "cancelled");
    if (!listener_) return;
    if (buy) listener_->onPurchaseComplete(product);
    else listener_->onPurchaseFailed(product, "UserCancelled");
}

void Purchases::detach(PurchaseListener* listener) {
    if (listener_ == listener) listener_ = nullptr;
}

void Purchases::reset() {
    *this = Purchases();
}

}  // namespace engine
