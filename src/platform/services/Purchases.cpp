/*
 * Plays the store for one purchase at a time: startPurchase() marks a product as pending, choose()
 * settles it, and a bought one goes into unconfirmed_, then to the listener through deliver(), and
 * leaves the list in confirm() once the listener answers Complete. Both changes to the list are
 * saved to the ledger. enableTestStore() has to come before initialize(), which reads the switch
 * and queues the ids still unconfirmed for update() to hand over again.
 */
#include "platform/services/Purchases.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/services/Log.hpp"
#include "platform/services/ReplaceFile.hpp"

namespace engine {

namespace {

constexpr const char* kLedgerFormat = "quimbly-test-store";
using Json = nlohmann::json;

// Part of every transaction id, so that no two launches hand out the same
// one, whatever became of the ledger between them.
std::string sessionTag() {
    std::random_device device;
    std::ostringstream tag;
    tag << std::hex << device();
    return tag.str();
}

}  // namespace

void Purchases::enableTestStore(bool on, std::string ledgerPath) {
    testStore_ = on;
    ledgerPath_ = std::move(ledgerPath);
}

void Purchases::initialize(std::vector<Product> catalogue, PurchaseListener* listener) {
    listener_ = listener;
    if (!testStore_) {
        log::info("Purchases: no store on this device; start with --test-store to try purchases");
        if (listener_) listener_->onInitializeFailed("PurchasingUnavailable");
        return;
    }
    catalogue_ = std::move(catalogue);
    for (auto& p : catalogue_)
        p.localizedPrice = p.referencePrice.empty() ? std::string("test") : p.referencePrice;
    // A repeated call keeps the list and serial in memory, which may be ahead of the file if a
    // save failed.
    if (!initialized_) loadLedger();
    initialized_ = true;
    log::info("Purchases: test store ready with {} products", catalogue_.size());
    redeliveries_.clear();
    for (const Unconfirmed& u : unconfirmed_) redeliveries_.push_back(u.transactionId);
    if (!redeliveries_.empty())
        log::info("Purchases: {} purchase(s) bought earlier wait to be granted", redeliveries_.size());
    // Redeliveries are only queued above and go out from update(), so the listener hears of the
    // initialisation first.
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
        // Before initialisation the refusal is only logged; the listener hears nothing.
        if (initialized_ && listener_) {
            Product unknown;
            unknown.id = id;
            listener_->onPurchaseFailed(unknown, PurchaseFailure::ProductUnavailable);
        }
        return;
    }
    if (pending_) {
        log::warn("Purchases: \"{}\" waits for a choice already", catalogue_[*pending_].id);
        if (listener_) listener_->onPurchaseFailed(*p, PurchaseFailure::ExistingPurchasePending);
        return;
    }
    // product() returned a pointer into catalogue_, so the difference is its index: the third
    // product gives 2.
    pending_ = static_cast<size_t>(p - catalogue_.data());
    log::info("Purchases: asking the player about \"{}\"", id);
}

const Product* Purchases::pending() const { return pending_ ? &catalogue_[*pending_] : nullptr; }

void Purchases::choose(Choice choice) {
    if (!pending_) return;
    // Copied, and the pending mark cleared, before any callback: a listener that starts another
    // purchase from its answer is not refused with ExistingPurchasePending, and the product stays
    // valid if the catalogue is replaced.
    const Product product = catalogue_[*pending_];
    pending_.reset();
    if (choice == Choice::Buy) {
        // Paid: from here on the purchase is the player's, whatever happens to the game.
        const Unconfirmed bought{nextTransactionId(), product.id};
        // Recorded and saved before delivery, so that a process that dies inside the listener's
        // call finds the purchase in its ledger at the next start.
        unconfirmed_.push_back(bought);
        saveLedger();
        log::info("Purchases: \"{}\" bought (test store), transaction {}", product.id, bought.transactionId);
        deliver(bought);
        return;
    }
    const char* reason = choice == Choice::Cancel ? PurchaseFailure::UserCancelled : PurchaseFailure::PaymentDeclined;
    log::info("Purchases: \"{}\" not bought: {}", product.id, reason);
    if (listener_) listener_->onPurchaseFailed(product, reason);
}

void Purchases::update() {
    while (initialized_ && listener_ && !redeliveries_.empty()) {
        const std::string id = redeliveries_.front();
        redeliveries_.pop_front();
        const auto found = std::find_if(unconfirmed_.begin(), unconfirmed_.end(),
                                        [&](const Unconfirmed& u) { return u.transactionId == id; });
        if (found == unconfirmed_.end()) continue;  // confirmed meanwhile
        // A copy, because deliver() may end in confirm(), which erases the element `found` points
        // to while its id is still being compared.
        const Unconfirmed purchase = *found;
        log::info("Purchases: delivering \"{}\" (transaction {}) again", purchase.productId, purchase.transactionId);
        deliver(purchase);
    }
}

void Purchases::deliver(const Unconfirmed& purchase) {
    if (!listener_) return;  // delivered after the next initialisation
    Product product;
    // The ledger may name a product the catalogue no longer has; the listener then gets the id
    // with the other fields at their defaults.
    if (const Product* known = this->product(purchase.productId)) product = *known;
    else product.id = purchase.productId;
    // On Pending the purchase stays in unconfirmed_ but not in redeliveries_, so update() does not
    // offer it again until initialize() refills the queue.
    if (listener_->onPurchaseComplete(product, purchase.transactionId) == PurchaseProcessing::Complete)
        confirm(purchase.transactionId);
    else
        log::info("Purchases: transaction {} stays unconfirmed", purchase.transactionId);
}

void Purchases::confirm(const std::string& transactionId) {
    const auto before = unconfirmed_.size();
    std::erase_if(unconfirmed_, [&](const Unconfirmed& u) { return u.transactionId == transactionId; });
    if (unconfirmed_.size() != before) saveLedger();
}

std::string Purchases::nextTransactionId() {
    // The serial is saved with the ledger and counts on from there: a loaded 6 and a session tag
    // of 1f3a give "test-1f3a-7".
    ++serial_;
    static const std::string session = sessionTag();
    return "test-" + session + "-" + std::to_string(serial_);
}

// The ledger: {"format": ..., "serial": N, "unconfirmed": [{"transaction": ..., "product": ...}]}.
// A ledger that cannot be read is moved aside, never overwritten.
void Purchases::loadLedger() {
    if (ledgerPath_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(ledgerPath_, ec)) return;
    std::ifstream in(ledgerPath_);
    // With false as the last argument broken text gives a discarded value instead of an exception.
    // The checks below depend on their order: operator[] on a const object is undefined for a
    // missing key, so contains() goes first.
    const Json doc = Json::parse(in, nullptr, false);
    const bool readable = !doc.is_discarded() && doc.is_object() && doc.value("format", "") == kLedgerFormat &&
                          doc.contains("serial") && doc["serial"].is_number_unsigned() &&
                          doc.contains("unconfirmed") && doc["unconfirmed"].is_array();
    // Rows are gathered here first, so that one bad row leaves unconfirmed_ untouched instead of
    // half filled.
    std::vector<Unconfirmed> unconfirmed;
    bool rowsReadable = readable;
    if (readable) {
        for (const Json& row : doc["unconfirmed"]) {
            if (!row.is_object() || !row.contains("transaction") || !row["transaction"].is_string() ||
                !row.contains("product") || !row["product"].is_string()) {
                rowsReadable = false;
                break;
            }
            unconfirmed.push_back({row["transaction"].get<std::string>(), row["product"].get<std::string>()});
        }
    }
    if (!rowsReadable) {
        const std::string aside = ledgerPath_ + ".unreadable";
        std::filesystem::rename(ledgerPath_, aside, ec);
        log::warn("Purchases: {} is not a test store ledger; moved it to {} and started an empty one", ledgerPath_,
                  ec ? std::string("(could not move it)") : aside);
        return;
    }
    serial_ = doc["serial"].get<unsigned long long>();
    unconfirmed_ = std::move(unconfirmed);
}

// Written to a file beside it and moved over it, so that the ledger is
// always the old one or the new one, never half of each.
void Purchases::saveLedger() const {
    if (ledgerPath_.empty()) return;
    // Made an array explicitly: a default Json is null, and loadLedger() would refuse that once
    // the last purchase is confirmed.
    Json rows = Json::array();
    for (const Unconfirmed& u : unconfirmed_) rows.push_back({{"transaction", u.transactionId}, {"product", u.productId}});
    const Json doc = {{"format", kLedgerFormat}, {"serial", serial_}, {"unconfirmed", std::move(rows)}};
    const std::string text = doc.dump() + "\n";
    std::string error;
    if (!replaceFile(ledgerPath_, {text}, error)) log::error("Purchases: cannot keep the test store ledger: {}", error);
}

void Purchases::detach(PurchaseListener* listener) {
    // A late call from a listener that has been replaced must not cut off the new one.
    if (listener_ == listener) listener_ = nullptr;
}

// Clears the test store switch and the ledger path too, so enableTestStore() is needed again; the
// ledger file itself stays.
void Purchases::reset() {
    *this = Purchases();
}

}  // namespace engine
