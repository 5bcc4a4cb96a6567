// The toolkit's showcase scene drawn offscreen, checked at known pixels:
// world shapes, text, the coin sprite, a fill and a button.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/host/FramePresenter.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestGame.hpp"

using namespace engine;

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr float kScale = kWidth / 450.0f;  // canvas units to output pixels

struct Shot {
    Image image;
    // A pixel at canvas coordinates (origin bottom-left, as the interface lays out).
    Rgba8 at(float cx, float cy) const {
        return image.at(static_cast<int>(cx * kScale), static_cast<int>(kHeight - cy * kScale));
    }
    int countNear(float x0, float y0, float x1, float y1, Rgba8 want, int tolerance) const {
        int n = 0;
        for (float y = y0; y < y1; y += 1 / kScale)
            for (float x = x0; x < x1; x += 1 / kScale) {
                const Rgba8 p = at(x, y);
                if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
                    std::abs(p.b - want.b) <= tolerance)
                    ++n;
            }
        return n;
    }
};

bool near(Rgba8 p, Rgba8 want, int tolerance = 12) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance;
}

Shot renderShowcase() {
    quimbly::test::TestGame t;
    t.loadDataScene("Showcase");
    Graphics graphics;
    graphics.addLayer([&t](const FrameContext& f) { t.game().ui().draw(f); });
    auto out = SdlRenderer::offscreen(kWidth, kHeight);
    if (!out) return {};
    FramePresenter presenter(t.game(), graphics, *out);
    t.frames(30);
    return {out->readPixels()};
}

TEST(Showcase, DrawsShapesTextTheCoinAFillAndAButtonWhereTheSceneSaysSo) {
    const Shot shot = renderShowcase();
    ASSERT_FALSE(shot.image.empty()) << "no offscreen renderer";
    ASSERT_EQ(shot.image.width(), kWidth);

    // The title: white glyphs inside its band, and dark sky between the lines.
    EXPECT_GT(shot.countNear(100, 735, 350, 775, Rgba8{255, 255, 255, 255}, 20), 400);
    // The coin sprite at the start of the coins label: gold.
    EXPECT_GT(shot.countNear(60, 690, 90, 720, Rgba8{240, 190, 40, 255}, 60), 20);
    // The PLAY button's face, left of its text.
    EXPECT_TRUE(near(shot.at(80, 57), Rgba8{0x3a, 0xa3, 0x5b, 255})) << "button face";
    // The bar is filled to 40 % of 45..405: red at 100, not at 300.
    EXPECT_TRUE(near(shot.at(100, 161), Rgba8{0xe4, 0x57, 0x2e, 255})) << "filled part";
    EXPECT_FALSE(near(shot.at(300, 161), Rgba8{0xe4, 0x57, 0x2e, 255}, 6)) << "unfilled part";
    // A world shape: the yellow circle at (-3.2, 0) lies left of the canvas middle.
    EXPECT_TRUE(near(shot.at(85, 400), Rgba8{0xf2, 0xc1, 0x4e, 255}, 16)) << "circle";
}

}  // namespace
