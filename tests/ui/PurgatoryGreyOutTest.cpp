// The revive button's tint: dimmed while the stored coins cannot pay the
// character's revive price.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiImage.hpp"
#include "player/PlayerController.hpp"
#include "support/TestGame.hpp"
#include "ui/GreyOut.hpp"

namespace {

// Gives a small scene one character and one image carrying GreyOut, sets the character's price and
// the stored coins, runs a single frame and compares the image's tint channel by channel.
struct TintCase {
    int stored;
    int price;
    engine::Color color;
};

constexpr engine::Color kGrey{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 150 / 255.0f};
constexpr engine::Color kWhite{1, 1, 1, 1};

TEST(PurgatoryGreyOut, TheButtonIsGreyExactlyWhileTheWalletIsBelowThePrice) {
    // The border is what the table is after: 149 coins against a price of 150 are dimmed, 150
    // against 150 are not, and at a price of 0 a few coins leave the button white.
    const std::vector<TintCase> cases = {{0, 150, kGrey}, {149, 150, kGrey}, {150, 150, kWhite}, {900, 150, kWhite},
                                         {10, 0, kWhite}};
    for (const TintCase& c : cases) {
        quimbly::test::TestGame t;
        t.loadInline(R"({ "entities": [
          { "name": "Player", "tag": "Player", "components": [ { "type": "PlayerController" } ] },
          { "name": "Revive", "components": [ { "type": "UiImage" }, { "type": "GreyOut", "player": "@Player" } ] } ] })");
        PlayerController& character = t.component<PlayerController>("Player");
        // The tint has to follow the price even though the controller is disabled.
        character.setEnabled(false);
        character.ReviveCost = c.price;
        t.store().setInt("Coins", c.stored);
        t.frames(1);
        const engine::Color shown = t.component<engine::UiImage>("Revive").color;
        EXPECT_FLOAT_EQ(shown.r, c.color.r) << c.stored << " for " << c.price;
        EXPECT_FLOAT_EQ(shown.g, c.color.g) << c.stored << " for " << c.price;
        EXPECT_FLOAT_EQ(shown.b, c.color.b) << c.stored << " for " << c.price;
        EXPECT_FLOAT_EQ(shown.a, c.color.a) << c.stored << " for " << c.price;
    }
}

}  // namespace
