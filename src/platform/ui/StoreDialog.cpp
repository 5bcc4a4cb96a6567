/*
 * Draws the card for the pending product from back to front: dimmed screen, edge, face, texts,
 * buttons. Text boxes are placed by their distance below the card's top: 184 + 386 = 570, so the
 * title's box runs from 498 to 548.
 */
#include "platform/ui/StoreDialog.hpp"

#include "platform/ui/StandInCanvas.hpp"

namespace engine {

namespace {

constexpr Color kDim{0, 0, 0, 0.66f};
constexpr Color kCardFace{0.97f, 0.96f, 0.93f, 1};
constexpr Color kCardEdge{0.72f, 0.70f, 0.66f, 1};
constexpr Color kInk{0.12f, 0.13f, 0.17f, 1};
constexpr Color kNote{0.45f, 0.47f, 0.52f, 1};
constexpr Color kPrice{0.11f, 0.44f, 0.24f, 1};
constexpr float kCardRadius = 22;

}  // namespace

void StoreDialog::draw(StandInCanvas& canvas, std::optional<size_t> held) const {
    const Product* product = purchases_.pending();
    if (!product) return;
    const Rect c = kCard;
    canvas.cover(kDim);
    // The same size as the face but 6 units lower, so a strip shows beneath the card.
    canvas.roundedRect({c.x, c.y - 6, c.w, c.h}, kCardRadius, kCardEdge);
    canvas.roundedRect(c, kCardRadius, kCardFace);
    canvas.text("Test store", {c.x, c.top() - 72, c.w, 50}, 32, kInk, true);
    canvas.text("Nothing is charged", {c.x, c.top() - 102, c.w, 26}, 17, kNote);
    canvas.text(product->id, {c.x + 20, c.top() - 160, c.w - 40, 40}, 24, kInk);
    canvas.text(product->localizedPrice, {c.x + 20, c.top() - 206, c.w - 40, 44}, 32, kPrice, true);
    // An empty `held` equals no index, so no button is drawn pressed.
    for (size_t i = 0; i < buttons_.size(); ++i) canvas.button(buttons_[i], held == i);
}

}  // namespace engine
