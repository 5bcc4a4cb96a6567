#pragma once
// The test store's purchase dialog while a purchase waits for the player:
// the screen dimmed, and a card with the product and its price and the
// buttons Buy and Cancel, which complete or cancel the purchase, and below
// them "Payment fails", which answers as a store does when the card is
// declined, so that the game's handling of a failed payment can be tried.
#include <array>

#include "platform/services/Purchases.hpp"
#include "platform/ui/StandInScreen.hpp"

namespace engine {

class StoreDialog final : public StandInScreen {
public:
    static constexpr Rect kCard{40, 184, 370, 386};
    static constexpr Rect kCancel{62, 262, 150, 72};
    static constexpr Rect kBuy{238, 262, 150, 72};
    static constexpr Rect kDecline{62, 206, 326, 44};
    enum ButtonIndex : size_t { Cancel = 0, Buy = 1, Decline = 2 };

    explicit StoreDialog(Purchases& purchases) : purchases_(purchases) {}

    bool shown() const override { return purchases_.pending() != nullptr; }
    std::span<const StandInButton> buttons() const override { return buttons_; }
    void press(size_t index) override {
        purchases_.choose(index == Buy       ? Purchases::Choice::Buy
                          : index == Decline ? Purchases::Choice::Decline
                                             : Purchases::Choice::Cancel);
    }
    void draw(StandInCanvas& canvas, std::optional<size_t> held) const override;

private:
    Purchases& purchases_;
    std::array<StandInButton, 3> buttons_{{{kCancel, "Cancel", {0.56f, 0.58f, 0.64f, 1}},
                                           {kBuy, "Buy", {0.20f, 0.62f, 0.34f, 1}},
                                           {kDecline, "Payment fails", {0.72f, 0.36f, 0.32f, 1}}}};
};

}  // namespace engine
