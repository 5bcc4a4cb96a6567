// The interface hit test that game input asks for every touch: what catches
// presses, what does not, and what happens with no interface at all.
#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace engine;

namespace {

// Places elements under the fixture's canvas and asks ui::hitTest about single points. Most cases
// ask about the same point before and after one change, so that only the change can explain a
// different answer.
class UiHitTest : public uitest::UiFixture {
protected:
    bool over(Vec2 p) const { return ui::hitTest(scene, p); }
};

TEST_F(UiHitTest, TrueOverAButtonAndFalseOffIt) {
    button("Pause", {10, 740, 50, 50});
    EXPECT_TRUE(over({35, 765}));
    EXPECT_TRUE(over({10, 740}));  // the edge belongs to the button
    EXPECT_FALSE(over({100, 765}));
    EXPECT_FALSE(over({225, 400}));
}

TEST_F(UiHitTest, LabelsDoNotCatchPressesUnlessAskedTo) {
    // The label covers x 100 to 350 and y 700 to 760, so (200, 730) lies inside it both times and
    // only raycastTarget decides.
    Entity& e = element("Score", {100, 700, 250, 60});
    Label& label = e.add<Label>();
    label.text = "1,234 M";
    EXPECT_FALSE(over({200, 730}));
    label.raycastTarget = true;
    EXPECT_TRUE(over({200, 730}));
}

TEST_F(UiHitTest, InactiveEntitiesAndDisabledElementsAreNotHit) {
    Button& b = button("Start", {100, 100, 200, 80});
    Entity& panel = element("Panel", {0, 400, 450, 300});
    panel.add<UiImage>();

    b.entity().setActive(false);
    EXPECT_FALSE(over({200, 140}));
    b.entity().setActive(true);
    EXPECT_TRUE(over({200, 140}));

    root.setActive(false);  // the whole canvas
    EXPECT_FALSE(over({200, 500}));
    root.setActive(true);
    // The entity stays active here; switching off the image component alone must be enough to let
    // the press through.
    panel.get<UiImage>()->setEnabled(false);
    EXPECT_FALSE(over({200, 500}));
}

TEST_F(UiHitTest, OfTwoTouchesOneCanBeOnTheInterfaceAndOneOff) {
    button("Jump", {350, 20, 80, 80});
    frame([](InputState& in) {
        in.touchBegin(0, {390, 60});
        in.touchBegin(1, {100, 300});
    });
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_TRUE(over(input.touch(0).position));
    EXPECT_FALSE(over(input.touch(1).position));
}

TEST_F(UiHitTest, WithoutAnInterfaceNothingIsHit) {
    button("Pause", {10, 740, 50, 50});
    // The button belongs to the fixture's scene, so a point that hits it there must miss in this
    // scene, which has only a bare canvas.
    Scene other;
    other.createEntity("Canvas").add<Canvas>();
    EXPECT_FALSE(ui::hitTest(other, {35, 765}));
}

TEST_F(UiHitTest, FollowsTheCanvasWhenTheScreenIsLargerThanIt) {
    button("Pause", {10, 740, 50, 50});
    // At twice the canvas size (70, 1530) maps back to (35, 765), inside the button, while (35,
    // 765) maps to (17.5, 382.5), well below it.
    input.setScreenSize(900, 1600);
    EXPECT_TRUE(over({70, 1530}));
    EXPECT_FALSE(over({35, 765}));
}

}  // namespace
