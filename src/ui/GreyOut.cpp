/*
 * Each tick compares the stored coins with the character's revive price and tints the image to
 * match. Both are read afresh, so a change in either shows on the next tick.
 */
#include "ui/GreyOut.hpp"

#include "core/ProfileKeys.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/UiImage.hpp"
#include "player/PlayerController.hpp"

namespace {

// Turns channels of 0 to 255 into the 0 to 1 range of engine::Color; an alpha of 150 becomes about
// 0.59.
constexpr engine::Color rgba8(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

constexpr engine::Color kCannotPay = rgba8(100, 100, 100, 150);
constexpr engine::Color kCanPay = rgba8(255, 255, 255, 255);

}  // namespace

void GreyOut::fields(engine::Fields<GreyOut>& f) { f.field("player", &GreyOut::player); }

void GreyOut::onStart() { image = entity().get<engine::UiImage>(); }

void GreyOut::onTick(float) {
    engine::Entity* character = player ? player.get() : scene().findWithTag("Player");
    const PlayerController* controller = character ? character->get<PlayerController>() : nullptr;
    engine::UiImage* shown = image.get();
    // Without a character or an image, the last colour stays.
    if (!controller || !shown) return;
    const int stored = scene().store().getInt(Korvo::ProfileKeys::Coins, 0);
    // Coins equal to the price are enough: the test is strictly less.
    shown->color = stored < controller->ReviveCost ? kCannotPay : kCanPay;
}
