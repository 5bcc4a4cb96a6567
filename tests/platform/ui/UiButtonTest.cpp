// Buttons: what counts as a click, who gets a press when elements overlap,
// and the interactable flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"

using namespace engine;

namespace {

// Counts the calls a button makes to it. With a journal set it also notes its turn there, so that
// a test can check the order of operations and listeners.
class Counter : public Component {
public:
    int calls = 0;
    std::vector<std::string>* journal = nullptr;
    void Count() {
        ++calls;
        if (journal) journal->push_back("operation");
    }
};

// The cast down to Counter is valid because the Ref is made from a Counter right here; the
// operation must not be pointed at another type of component.
Operation countOf(Counter& c) {
    return Operation(Ref<Component>(&c), [](Component& x) { static_cast<Counter&>(x).Count(); }, "Counter.Count");
}

class UiButton : public uitest::UiFixture {
protected:
    // Every button made here reports to the one shared counter, so a test that must tell two
    // buttons apart gives the other a Counter of its own.
    Button& bound(const char* name, Rect r, Entity* parent = nullptr) {
        Button& b = button(name, r, parent);
        b.onClick.push_back(countOf(counter));
        return b;
    }
    Counter& counter = scene.createEntity("Counter").add<Counter>();
};

TEST_F(UiButton, AClickRunsTheBoundOperationsThenTheListenersOnce) {
    std::vector<std::string> journal;
    counter.journal = &journal;
    Button& b = bound("Play", {100, 100, 200, 80});
    b.addListener([&] { journal.push_back("listener"); });

    touchDown(0, {150, 140});
    EXPECT_EQ(counter.calls, 0) << "a press alone is no click";
    // Released at a different point from the press, but still within the button (x 100 to 300, y
    // 100 to 180), so it counts.
    touchUp(0, {160, 130});
    // Two more frames with no events: a click handled again after its release would add entries to
    // the journal.
    frame();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"operation", "listener"}));
}

// One way a press can go, and the clicks it should give. When cancel is set the touch ends by a
// cancel event and release is not used.
struct PressPath {
    const char* what;
    std::vector<Vec2> moves;  // after the press at kOn
    Vec2 release;
    bool cancel;
    int wantClicks;
};

// kOn lies inside the 200 by 80 button that these tests place at (100, 100), and kOff lies well
// outside it.
constexpr Vec2 kOn{150, 140};
constexpr Vec2 kOff{400, 600};

TEST_F(UiButton, OnlyAPressReleasedOnTheButtonClicksIt) {
    bound("Play", {100, 100, 200, 80});
    const PressPath paths[] = {
        {"released where pressed", {}, kOn, false, 1},
        {"slid within the button", {{110, 110}, {290, 170}}, {290, 170}, false, 1},
        {"released elsewhere", {kOff}, kOff, false, 0},
        {"slid off and back on", {kOff, kOn}, kOn, false, 1},
        {"cancelled by the system", {}, kOn, true, 0},
    };
    for (const PressPath& p : paths) {
        SCOPED_TRACE(p.what);
        // One button serves all the paths, so the count has to start again for each.
        counter.calls = 0;
        touchDown(3, kOn);
        for (Vec2 m : p.moves) touchMove(3, m);
        if (p.cancel) frame([](InputState& in) { in.touchCancel(3); });
        else touchUp(3, p.release);
        // Lets the ended touch leave the input, so that the next path starts with no finger down.
        frame();
        EXPECT_EQ(counter.calls, p.wantClicks);
    }
}

TEST_F(UiButton, APressThatBeganOffTheButtonDoesNotClickIt) {
    bound("Play", {100, 100, 200, 80});
    touchDown(0, kOff);
    touchMove(0, kOn);
    // The release is on the button, so only the place where the press began can keep this from
    // being a click.
    touchUp(0, kOn);
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(UiButton, ANonInteractableButtonIgnoresClicksButStillKeepsThemFromTheGame) {
    Button& b = bound("Revive", {100, 100, 200, 80});
    b.interactable = false;
    tap(kOn);
    EXPECT_EQ(counter.calls, 0);
    // The hit test still finds the button, which is how the game can tell that the press belongs
    // to the interface.
    EXPECT_TRUE(ui.hitTest(kOn));
    b.interactable = true;
    tap(kOn);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(UiButton, TheTopMostElementTakesThePressAndAButtonsIconPressesTheButton) {
    Counter& under = scene.createEntity("Under").add<Counter>();
    button("Below", {100, 100, 200, 80}).onClick.push_back(countOf(under));
    Button& above = bound("Above", {150, 100, 200, 80});  // a later sibling, drawn on top
    // The icon has an image but no Button, so a press on it has to be passed up to the button that
    // holds it.
    Entity& icon = element("Icon", {10, 10, 40, 40}, &above.entity());
    icon.add<UiImage>();

    // Below spans x 100 to 300 and Above x 150 to 350, so x 200 is on both and x 120 further down
    // is on Below alone.
    tap({200, 140});  // where both overlap
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(under.calls, 0);
    tap({170, 120});  // on the icon, inside the top button
    EXPECT_EQ(counter.calls, 2);
    tap({120, 140});  // only the lower one is here
    EXPECT_EQ(under.calls, 1);
}

TEST_F(UiButton, APanelOnTopShieldsTheButtonBelowIt) {
    bound("Play", {100, 100, 200, 80});
    // Created after the button, so it lies on top. It has no Button and is half transparent, yet
    // its image is enough to take the press.
    element("Panel", {0, 0, 450, 800}).add<UiImage>().color = {0, 0, 0, 0.5f};
    tap(kOn);
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(UiButton, TheMouseClicksTooButNotASecondTimeForATouchItMirrors) {
    bound("Play", {100, 100, 200, 80});
    frame([](InputState& in) { in.pointerPress(0, kOn); });
    frame([](InputState& in) { in.pointerRelease(0, kOn); });
    EXPECT_EQ(counter.calls, 1);

    // The same press arrives as a touch and as a mouse event in one frame. The count goes from 1
    // to 2; handling both would make it 3.
    frame([](InputState& in) {
        in.touchBegin(0, kOn);
        in.pointerPress(0, kOn);
    });
    frame([](InputState& in) {
        in.touchEnd(0, kOn);
        in.pointerRelease(0, kOn);
    });
    frame();
    EXPECT_EQ(counter.calls, 2);
}

TEST_F(UiButton, AHeldButtonDrawsInItsPressedColour) {
    Button& b = bound("Play", {100, 100, 200, 80});
    b.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // The button's image is the only thing on the canvas, so the first vertex carries its colour.
    auto drawnColour = [&] {
        draw();
        return list.vertices().at(0).color;
    };
    EXPECT_EQ(drawnColour(), (Color{1, 1, 1, 1}));
    touchDown(0, kOn);
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(drawnColour(), (Color{0.5f, 0.5f, 0.5f, 1}));
    touchMove(0, kOff);
    EXPECT_EQ(drawnColour(), (Color{1, 1, 1, 1})) << "the look follows the finger off the button";
}

// The greying of a button that cannot be pressed stays on it and what lies
// below it: the next element, and the next canvas, draw in their own colours.
TEST_F(UiButton, AGreyedButtonDoesNotGreyWhatIsDrawnAfterIt) {
    Button& greyed = bound("Empty", {10, 10, 80, 80});
    greyed.interactable = false;
    engine::Entity& second = scene.createEntity("SecondCanvas");
    // The higher sort order puts this canvas after the fixture's own, which has the default order,
    // so After is drawn last.
    second.add<engine::Canvas>().sortOrder = 5;
    engine::Entity& after = element("After", {300, 300, 80, 80}, &second);
    after.add<engine::UiImage>();
    draw();
    // The last image's colour (past the soft edge's clear outer rim).
    Color last{0, 0, 0, 0};
    // Walks back from the end to the first vertex that is not fully clear. If there is none, the
    // colour keeps an alpha of 0 and the check fails.
    for (auto v = list.vertices().rbegin(); v != list.vertices().rend() && last.a == 0; ++v) last = v->color;
    EXPECT_EQ(last, (Color{1, 1, 1, 1})) << "drawn after a greyed button, on another canvas";
}

}  // namespace
