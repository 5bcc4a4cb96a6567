// Full-screen drawing asked for during a frame (the fade): drawn after the
// interface, lower depths on top, and only in the frame it was asked for.
#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace engine;

namespace {

class UiOverlay : public uitest::UiFixture {};

constexpr Color kRed{1, 0, 0, 0.5f};
constexpr Color kBlack{0, 0, 0, 0.8f};

TEST_F(UiOverlay, CoversTheScreenAfterTheInterfaceWithLowerDepthsOnTop) {
    Entity& panel = element("Panel", {100, 100, 50, 50});
    panel.add<UiImage>().color = {0, 0, 1, 1};
    frame();
    ui::drawFullScreen(scene, kBlack, -1000);  // the fade: in front of other full-screen drawing
    ui::drawFullScreen(scene, kRed, 0);
    draw();

    std::vector<Color> order;
    for (const DrawVertex& v : list.vertices())
        if (order.empty() || !(order.back() == v.color)) order.push_back(v.color);
    std::erase_if(order, [](Color c) { return c.a == 0; });  // the soft edges
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], (Color{0, 0, 1, 1}));
    EXPECT_EQ(order[1], kRed);
    EXPECT_EQ(order[2], kBlack);
    float right = 0, top = 0;
    for (const DrawVertex& v : list.vertices())
        if (v.color == kBlack) right = std::max(right, v.position.x), top = std::max(top, v.position.y);
    EXPECT_EQ(right, 450);
    EXPECT_EQ(top, 800);
}

TEST_F(UiOverlay, ARequestLastsOneFrame) {
    frame();
    ui::drawFullScreen(scene, kBlack, 0);
    draw();
    EXPECT_FALSE(list.vertices().empty());
    frame();
    draw();
    EXPECT_TRUE(list.vertices().empty()) << "drawn once";

    ui::drawFullScreen(scene, kBlack, 0);
    frame();  // a frame that never drew it
    draw();
    EXPECT_TRUE(list.vertices().empty());
}

TEST(UiOverlayWithoutInterface, RequestsAreDroppedQuietly) {
    Scene scene;
    ui::drawFullScreen(scene, kBlack, -1000);
    EXPECT_EQ(ui::systemOf(scene), nullptr);
}

}  // namespace
