// An animator's "visibility" rule shows and hides interface panels (the
// pause menu, the continue screen) the way it hides shapes in the world:
// a hidden panel is neither drawn nor pressed, and neither is anything in it.
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/render/Animator.hpp"

using namespace engine;

namespace {

class UiAnimatorVisibility : public uitest::UiFixture {
protected:
    UiAnimatorVisibility() {
        Entity& sign = element("Sign", {0, 0, 450, 800});
        Entity& menu = element("Menu", {0, 0, 450, 800}, &sign);
        resume = &button("Resume", {100, 300, 250, 60}, &menu);
        resume->addListener([this] { ++clicks; });
        animator = &sign.add<Animator>();
        AnimatorRule rule;
        rule.when = "Paused";
        rule.tween = AnimatorRule::Tween::visibility;
        rule.target = "Menu";
        rule.duration = 0.01f;
        animator->rules = {rule};
    }
    void show(bool on) {
        animator->setBool("Paused", on);
        animator->update(0.02f);
    }
    size_t drawnItems() {
        draw();
        return list.vertices().size();
    }

    Animator* animator = nullptr;
    Button* resume = nullptr;
    int clicks = 0;
};

TEST_F(UiAnimatorVisibility, AHiddenPanelIsNeitherPressedNorDrawn) {
    show(false);
    const size_t hiddenDrawing = drawnItems();
    EXPECT_FALSE(ui::hitTest(scene, {225, 330}));
    tap({225, 330});
    EXPECT_EQ(clicks, 0);

    show(true);
    EXPECT_GT(drawnItems(), hiddenDrawing);
    EXPECT_TRUE(ui::hitTest(scene, {225, 330}));
    tap({225, 330});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
