// The service screens as the player sees them: rendered offscreen over a real
// scene at the phone's size and checked at known pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "StandInServices.hpp"
#include "platform/host/FramePresenter.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/StoreDialog.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/VideoScreen.hpp"
#include "support/TestGame.hpp"

using namespace engine;

namespace {

// Runs a real game scene with a service screen over it, draws the frame into an offscreen renderer
// and compares single pixels with the expected colours. Each test first brings its screen up
// through the service, then takes one shot and samples it at points derived mostly from the
// screen's own layout rectangles. Moving a button therefore moves the sample with it, while a
// change of colour has to be repeated here.
constexpr int kWidth = 450, kHeight = 800;

// The tolerance applies to each channel by itself, and alpha is not compared.
bool near(Rgba8 p, Rgba8 want, int tolerance = 10) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance;
}

class UiServiceScreensLook : public ::testing::Test {
protected:
    UiServiceScreensLook() {
        uitest::readyStandInServices(video, store, nullptr);
        t.loadDataScene("Showcase");
        graphics.addLayer([this](const FrameContext& f) { t.game().ui().draw(f); });
    }
    // The next frame; empty without an offscreen renderer.
    Image shot() {
        // Without a renderer the image is empty, so a test must assert that it is not before it
        // reads a pixel.
        auto out = SdlRenderer::offscreen(kWidth, kHeight);
        if (!out) return {};
        FramePresenter presenter(t.game(), graphics, *out);
        t.frames(1);
        return out->readPixels();
    }
    // A pixel at canvas coordinates (origin bottom-left).
    static Rgba8 at(const Image& img, float x, float y) {
        // Image rows count down from the top: canvas y 0 is row 799 and y 796 is row 3.
        return img.at(static_cast<int>(x), static_cast<int>(kHeight - 1 - y));
    }
    // Counts near-white pixels as a sign that text was drawn. Blue is not looked at, so a bright
    // yellow would count as well.
    static int brightPixels(const Image& img, const Rect& r) {
        int n = 0;
        for (float y = r.y; y < r.top(); ++y)
            for (float x = r.x; x < r.right(); ++x) n += at(img, x, y).r > 220 && at(img, x, y).g > 220;
        return n;
    }

    // Must stay ahead of video and store: members are initialised in the order of declaration, and
    // both references are taken from it.
    quimbly::test::TestGame t;
    RewardedVideo& video = t.video();
    Purchases& store = t.purchases();
    Graphics graphics;
};

TEST_F(UiServiceScreensLook, TheVideoCoversTheGameAndItsBarFillsWithTime) {
    video.show("boostPressed", nullptr);
    // Half the running time puts the bar's end at its middle. The samples at 35% and 65% keep
    // clear of that end, since shot() runs another frame.
    video.update(RewardedVideo::kDuration * 0.5f);
    const Image img = shot();
    ASSERT_FALSE(img.empty()) << "no offscreen renderer";
    // If the video had ended during the shot, the pixels below would be the game's own.
    ASSERT_TRUE(video.showing());

    const Rgba8 panel{13, 15, 23, 255};
    for (Vec2 p : {Vec2{3, 3}, Vec2{446, 796}, Vec2{20, 400}}) EXPECT_TRUE(near(at(img, p.x, p.y), panel)) << p.x << "," << p.y;
    EXPECT_GT(brightPixels(img, {60, 700, 330, 50}), 300) << "the title";

    const Rect bar = VideoScreen::kProgressBar;
    const float middle = bar.y + bar.h * 0.5f;
    EXPECT_TRUE(near(at(img, bar.x + bar.w * 0.35f, middle), {252, 196, 61, 255})) << "filled half";
    EXPECT_TRUE(near(at(img, bar.x + bar.w * 0.65f, middle), {48, 54, 69, 255})) << "the half to come";

    const Rect skip = VideoScreen::kSkip;
    // Twelve units in from the left edge, to sample the face and not the label.
    EXPECT_TRUE(near(at(img, skip.x + 12, skip.center().y), {82, 89, 110, 255})) << "the Skip button's face";
    EXPECT_GT(brightPixels(img, skip), 150) << "its label";
}

TEST_F(UiServiceScreensLook, TheStoreDialogDimsTheGameAndShowsTheProductAndItsButtons) {
    store.startPurchase("gem_5");
    const Image img = shot();
    ASSERT_FALSE(img.empty()) << "no offscreen renderer";

    const Rect card = StoreDialog::kCard;
    EXPECT_TRUE(near(at(img, card.x + 10, card.center().y), {247, 245, 237, 255})) << "the card";
    EXPECT_TRUE(near(at(img, StoreDialog::kBuy.x + 12, StoreDialog::kBuy.center().y), {51, 158, 87, 255})) << "Buy";
    EXPECT_TRUE(near(at(img, StoreDialog::kCancel.x + 12, StoreDialog::kCancel.center().y), {143, 148, 163, 255}))
        << "Cancel";
    // A point near the top left, outside the card. The three channels together must stay under
    // 120, an average of 40 each, whatever the scene shows there.
    const Rgba8 outside = at(img, 20, 780);
    EXPECT_LT(outside.r + outside.g + outside.b, 3 * 40) << "the game behind is dimmed";
}

}  // namespace
