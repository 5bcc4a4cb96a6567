// Sliders follow the finger along their rectangle; dropdowns open on a click
// and a chosen option sets their value. Both tell their handlers of changes.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"

using namespace engine;

namespace {

class UiSlider : public uitest::UiFixture {
protected:
    // 200 units wide from x = 100: every 2 units of x are 1% of the range.
    Slider& slider = element("Volume", {100, 300, 200, 40}).add<Slider>();
};

TEST_F(UiSlider, ADragSetsTheValueFromTheFingersXAlongTheRectangle) {
    std::vector<float> changes;
    slider.addListener([&](float v) { changes.push_back(v); });
    touchDown(0, {150, 320});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f) << "a press jumps the handle to the finger";
    touchMove(0, {250, 360});  // the finger may leave the slider while dragging
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    touchMove(0, {420, 320});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "clamped at the right end";
    touchUp(0, {420, 320});
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

struct WholeCase {
    float x;
    float want;
};

TEST_F(UiSlider, WholeNumbersRoundToTheNearestAndHalvesToEven) {
    slider.minValue = 0;
    slider.maxValue = 4;  // 50 units of x per step
    slider.wholeNumbers = true;
    const WholeCase cases[] = {{100, 0}, {120, 0}, {130, 1}, {175, 2}, {180, 2}, {225, 2}, {240, 3}, {300, 4}};
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.x);
        touchDown(0, {c.x, 320});
        touchUp(0, {c.x, 320});
        frame();
        EXPECT_FLOAT_EQ(slider.value(), c.want);
    }
}

TEST_F(UiSlider, AChangeRunsTheBoundOperationButTheSameValueDoesNot) {
    int calls = 0;
    slider.addListener([&](float) { ++calls; });
    slider.setValue(0.5f);
    slider.setValue(0.5f);
    slider.setValueWithoutNotify(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);
    slider.setValue(7);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(UiSlider, ANonInteractableSliderDoesNotMove) {
    slider.interactable = false;
    slider.setValueWithoutNotify(0.5f);
    touchDown(0, {120, 320});
    touchMove(0, {290, 320});
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

class UiDropdown : public uitest::UiFixture {
protected:
    UiDropdown() {
        dropdown.options = {"Follow finger", "Stick and jump button", "Tilt"};
        dropdown.addListener([this](int v) { chosen.push_back(v); });
    }
    // A 40-unit box at y 500..540; the open list runs below it in 40-unit rows.
    Dropdown& dropdown = element("Controls", {100, 500, 250, 40}).add<Dropdown>();
    Vec2 box{200, 520};
    Vec2 row(int i) const { return {200, 500 - 40.0f * static_cast<float>(i) - 20}; }
    std::vector<int> chosen;
};

TEST_F(UiDropdown, AChoiceSetsTheValueRunsTheHandlersAndClosesTheList) {
    tap(box);
    ASSERT_TRUE(dropdown.isOpen());
    tap(row(2));
    EXPECT_FALSE(dropdown.isOpen());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(chosen, (std::vector<int>{2}));

    tap(box);
    tap(row(2));  // the same option again changes nothing
    EXPECT_EQ(chosen, (std::vector<int>{2}));
}

TEST_F(UiDropdown, APressOffTheOpenListClosesItAndReachesNothingElse) {
    int behindClicks = 0;
    button("Behind", {0, 0, 450, 40}).addListener([&] { ++behindClicks; });
    tap(box);
    EXPECT_TRUE(ui.hitTest({10, 10})) << "the open list covers the screen";
    tap({10, 10});
    EXPECT_FALSE(dropdown.isOpen());
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(behindClicks, 0);
    tap({10, 10});
    EXPECT_EQ(behindClicks, 1) << "once closed, the button behind works again";
}

TEST_F(UiDropdown, TheListOpensAboveWhenThereIsNoRoomBelow) {
    dropdown.entity().setLocalPosition({100, 60, 0});  // 3 rows of 40 do not fit under y = 60
    tap({200, 80});
    ASSERT_TRUE(dropdown.isOpen());
    tap({200, 160});  // rows from the top: option 0 at 180..220, 1 at 140..180, 2 at 100..140
    EXPECT_EQ(dropdown.value(), 1);
    tap({200, 80});
    tap({200, 120});
    EXPECT_EQ(dropdown.value(), 2);
}

}  // namespace
