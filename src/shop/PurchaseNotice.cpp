/*
 * Shows purchase outcomes by polling: each tick compares the manager's outcome count with the last
 * one seen, and a difference copies the latest outcome into message_ and starts a countdown.
 * refresh() then picks the label's text and colour, putting a live message before the
 * store-unavailable text, and that before a blank label.
 */
#include "shop/PurchaseNotice.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Label.hpp"
#include "shop/IAP_Manager.hpp"

namespace {

// Failed shares the final return, so a value outside the enum also reads as a failure.
PurchaseNotice::Kind kindOf(IAP_Manager::OutcomeKind kind) {
    switch (kind) {
    case IAP_Manager::OutcomeKind::Granted: return PurchaseNotice::Kind::Granted;
    case IAP_Manager::OutcomeKind::Cancelled: return PurchaseNotice::Kind::Cancelled;
    case IAP_Manager::OutcomeKind::Failed: break;
    }
    return PurchaseNotice::Kind::Failed;
}

}  // namespace

void PurchaseNotice::fields(engine::Fields<PurchaseNotice>& f) {
    f.field("showSeconds", &PurchaseNotice::showSeconds);
    f.field("unavailableText", &PurchaseNotice::unavailableText);
    f.field("grantedColor", &PurchaseNotice::grantedColor);
    f.field("cancelledColor", &PurchaseNotice::cancelledColor);
    f.field("failedColor", &PurchaseNotice::failedColor);
    f.field("infoColor", &PurchaseNotice::infoColor);
    f.field("unavailableColor", &PurchaseNotice::unavailableColor);
}

void PurchaseNotice::onEnable() {
    const IAP_Manager* store = IAP_Manager::m_instance.get();
    // Without a manager the count starts at 0, as a new manager's does, so its first outcome still
    // counts as new.
    seenOutcomes_ = store ? store->outcomeCount : 0;
    message_.clear();
    remaining_ = 0;
    refresh();
}

void PurchaseNotice::show(Kind kind, std::string message) {
    kind_ = kind;
    message_ = std::move(message);
    remaining_ = showSeconds;
    refresh();
}

// Real time: the shop is a menu, and its messages should not wait for the game.
void PurchaseNotice::onTick(float) {
    // If two outcomes arrive between ticks, the count jumps by two and only the later one is
    // shown.
    if (const IAP_Manager* store = IAP_Manager::m_instance.get(); store && store->outcomeCount != seenOutcomes_) {
        seenOutcomes_ = store->outcomeCount;
        show(kindOf(store->lastOutcome.kind), store->lastOutcome.message);
    }
    if (remaining_ > 0) {
        remaining_ -= scene().time().unscaledDeltaTime;
        // Clearing the text is what ends the message, because refresh() tests message_ and not the
        // time left.
        if (remaining_ <= 0) message_.clear();
    }
    refresh();
}

void PurchaseNotice::refresh() {
    engine::Color color = infoColor;
    if (!message_.empty()) {
        shown_ = message_;
        switch (kind_) {
        case Kind::Granted: color = grantedColor; break;
        case Kind::Cancelled: color = cancelledColor; break;
        case Kind::Failed: color = failedColor; break;
        case Kind::Info: color = infoColor; break;
        }
    } else if (!IAP_Manager::IsInitialized()) {
        shown_ = unavailableText;
        color = unavailableColor;
    } else {
        shown_.clear();
    }
    if (auto* label = entity().get<engine::Label>()) {
        label->text = shown_;
        label->color = color;
    }
}
