/*
 * Feeds an InputState the calls an input source would make and checks what a game then reads from
 * it. A frame opens with beginFrame, which drops the down and up edges, moves touches on to their
 * next phase and removes those that have ended; source calls follow, then the reads. Held state,
 * axes, screen size and the last used device outlive the frame. Touches are read by their place in
 * a list but driven by finger id, so the touch tests check both.
 */
#include "platform/input/InputState.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::InputState;
using engine::TouchPhase;
using engine::Vec2;

// One control's three readings in one frame. They are not exclusive: a tap within a frame gives
// down and up together with held false.
struct Edges {
    bool down, held, up;
};

Edges buttonEdges(const InputState& s, const char* name) { return {s.buttonDown(name), s.button(name), s.buttonUp(name)}; }
Edges keyEdges(const InputState& s, const char* name) { return {s.keyDown(name), s.key(name), s.keyUp(name)}; }
Edges pointerEdges(const InputState& s) { return {s.pointerDown(0), s.pointerHeld(0), s.pointerUp(0)}; }

// Uses EXPECT so that one bad frame still reports all three readings. The frame number goes into
// the message because the calls sit in a loop, where the line alone would not tell which pass
// failed.
void expectEdges(Edges got, Edges want, int frame) {
    EXPECT_EQ(got.down, want.down) << "down, frame " << frame;
    EXPECT_EQ(got.held, want.held) << "held, frame " << frame;
    EXPECT_EQ(got.up, want.up) << "up, frame " << frame;
}

// Buttons, keys and pointer buttons share one life cycle: pressed in frame 1,
// pressed again (repeat) in frame 2, released in frame 3.
TEST(InputState, DownAndUpLastOneFrameAndHeldLastsUntilRelease) {
    const Edges want[] = {
        {true, true, false},    // frame 1: pressed
        {false, true, false},   // frame 2: a repeated press is no new "down"
        {false, false, true},   // frame 3: released
        {false, false, false},  // frame 4: nothing
    };
    InputState s;
    // Frames count from 1, so row frame - 1 of the table applies. Frame 4 makes no source call at
    // all and shows that "up" goes away by itself.
    for (int frame = 1; frame <= 4; ++frame) {
        // Has to come before the source calls: it clears the previous frame's edges, and run after
        // them it would wipe the ones just made.
        s.beginFrame();
        if (frame <= 2) {
            s.pressButton("Jump");
            s.pressKey("space");
            s.pointerPress(0, {10, 20});
        }
        if (frame == 3) {
            s.releaseButton("Jump");
            s.releaseKey("space");
            s.pointerRelease(0, {30, 40});
        }
        expectEdges(buttonEdges(s, "Jump"), want[frame - 1], frame);
        expectEdges(keyEdges(s, "space"), want[frame - 1], frame);
        expectEdges(pointerEdges(s), want[frame - 1], frame);
    }
    // The release brings its own position, which replaces the (10, 20) of the press and stays
    // after the pointer is up.
    EXPECT_EQ(s.pointerPosition(), Vec2(30, 40));
}

// Held is already false when the game reads, so a tap this short shows only in the edges; the
// release must not erase the "down".
TEST(InputState, PressAndReleaseInOneFrameKeepTheTap) {
    InputState s;
    s.beginFrame();
    s.pressButton("Jump");
    s.releaseButton("Jump");
    expectEdges(buttonEdges(s, "Jump"), {true, false, true}, 1);
    s.beginFrame();
    expectEdges(buttonEdges(s, "Jump"), {false, false, false}, 2);
}

// Buttons and keys have separate sets of names: "space" pressed as a key is no button, and
// "KorvoDown" pressed as a button is no key.
TEST(InputState, NamesAreSeparateAndUnknownOnesReadAsIdle) {
    InputState s;
    s.beginFrame();
    s.pressKey("space");
    s.pressButton("KorvoDown");
    EXPECT_FALSE(s.button("space"));
    EXPECT_FALSE(s.key("KorvoDown"));
    EXPECT_FALSE(s.button("Jump"));
    EXPECT_FALSE(s.keyDown("f1"));
    EXPECT_EQ(s.axis("Vertical"), 0.0f);

    s.pointerPress(99, {1, 1});  // no such button: ignored
    EXPECT_FALSE(s.pointerHeld(99));
    EXPECT_FALSE(s.pointerHeld(-1));
    // The rejected press of 99 must not land on a valid button instead.
    EXPECT_FALSE(s.pointerHeld(0));
}

TEST(InputState, AxisIsClampedAndKeptAcrossFrames) {
    InputState s;
    // Set before the first beginFrame on purpose: unlike an edge, an axis value stays until the
    // source sets another.
    s.setAxis("Horizontal", -0.5f);
    s.beginFrame();
    EXPECT_EQ(s.axis("Horizontal"), -0.5f);
    s.setAxis("Horizontal", 3.0f);
    EXPECT_EQ(s.axis("Horizontal"), 1.0f);
    s.setAxis("Horizontal", -3.0f);
    EXPECT_EQ(s.axis("Horizontal"), -1.0f);
    // NaN compares false with both limits, so a clamp built on comparisons alone could let it
    // through; it has to read as 0.
    s.setAxis("Horizontal", std::nanf(""));
    EXPECT_EQ(s.axis("Horizontal"), 0.0f);
}

TEST(InputState, ScreenSizeAndTiltAreWhatTheSourceSet) {
    InputState s;
    // The size a game reads before a source has set one.
    EXPECT_EQ(s.screenWidth(), 450);
    EXPECT_EQ(s.screenHeight(), 800);
    EXPECT_EQ(s.tilt(), engine::Vec3(0, 0, 0));
    s.setScreenSize(1080, 1920);
    s.setTilt({0.25f, -0.5f, -0.8f});
    s.beginFrame();
    EXPECT_EQ(s.screenWidth(), 1080);
    EXPECT_EQ(s.screenHeight(), 1920);
    EXPECT_EQ(s.tilt().x, 0.25f);
}

class InputStateTouches : public ::testing::Test {
protected:
    // The index is the place in the touch list, not the finger id: finger 3, when alone, is at
    // index 0.
    TouchPhase phaseAt(int index) const { return s.touch(index).phase; }
    InputState s;
};

TEST_F(InputStateTouches, PhasesAdvanceFrameByFrameAndEndedTouchesGo) {
    s.beginFrame();
    s.touchBegin(3, {100, 200});
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(phaseAt(0), TouchPhase::Began);

    // No source call in this frame: beginFrame alone turns Began into Stationary.
    s.beginFrame();
    EXPECT_EQ(phaseAt(0), TouchPhase::Stationary);

    s.beginFrame();
    s.touchMove(3, {110, 190});
    s.touchMove(3, {120, 180});
    EXPECT_EQ(phaseAt(0), TouchPhase::Moved);
    EXPECT_EQ(s.touch(0).position, Vec2(120, 180));
    // The delta covers the whole frame, not the last move: from (100, 200) over (110, 190) to
    // (120, 180) makes (20, -20), where the last move alone would give (10, -10).
    EXPECT_EQ(s.touch(0).deltaPosition, Vec2(20, -20));

    s.beginFrame();
    EXPECT_EQ(phaseAt(0), TouchPhase::Stationary);
    EXPECT_EQ(s.touch(0).deltaPosition, Vec2(0, 0));

    s.beginFrame();
    // An ended touch stays listed for the rest of its frame so that the game can see the end; the
    // next beginFrame drops it.
    s.touchEnd(3, {125, 180});
    EXPECT_EQ(phaseAt(0), TouchPhase::Ended);
    EXPECT_EQ(s.touch(0).position, Vec2(125, 180));

    s.beginFrame();
    EXPECT_EQ(s.touchCount(), 0);
}

TEST_F(InputStateTouches, ATouchThatMovesInItsFirstFrameStillBegan) {
    s.beginFrame();
    s.touchBegin(1, {10, 10});
    s.touchMove(1, {15, 10});
    // Began outranks Moved within the first frame, yet the movement is not lost: the delta is 15 -
    // 10 = 5.
    EXPECT_EQ(phaseAt(0), TouchPhase::Began);
    EXPECT_EQ(s.touch(0).deltaPosition, Vec2(5, 0));
}

// A touch has a single phase per frame, so the end is held back one frame; otherwise a game would
// miss either the begin or the end of a quick tap.
TEST_F(InputStateTouches, ATapWithinOneFrameBeginsThenEndsNextFrame) {
    s.beginFrame();
    s.touchBegin(1, {10, 10});
    s.touchEnd(1, {12, 10});
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(phaseAt(0), TouchPhase::Began);

    s.beginFrame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(phaseAt(0), TouchPhase::Ended);
    EXPECT_EQ(s.touch(0).position, Vec2(12, 10));

    s.beginFrame();
    EXPECT_EQ(s.touchCount(), 0);
}

TEST_F(InputStateTouches, TwoTouchesKeepTheirOrder) {
    s.beginFrame();
    s.touchBegin(5, {100, 100});
    s.touchBegin(2, {300, 100});
    ASSERT_EQ(s.touchCount(), 2);
    // Listed in the order they began, not by id: 5 comes before 2.
    EXPECT_EQ(s.touches()[0].fingerId, 5);
    EXPECT_EQ(s.touches()[1].fingerId, 2);

    s.beginFrame();
    s.touchMove(2, {310, 100});
    // The cancelled finger keeps index 0 for this frame, so finger 2 is still at index 1.
    s.touchCancel(5);
    EXPECT_EQ(phaseAt(0), TouchPhase::Cancelled);
    EXPECT_EQ(phaseAt(1), TouchPhase::Moved);

    s.beginFrame();
    ASSERT_EQ(s.touchCount(), 1);
    // With finger 5 gone, finger 2 moves from index 1 to 0; only the finger id follows a touch
    // across frames.
    EXPECT_EQ(s.touch(0).fingerId, 2);
    EXPECT_EQ(phaseAt(0), TouchPhase::Stationary);
}

TEST_F(InputStateTouches, UnknownFingersAreIgnoredAndAReusedFingerStartsAfresh) {
    s.beginFrame();
    // A move or an end for a finger that never began must not create a touch.
    s.touchMove(7, {1, 1});
    s.touchEnd(7, {1, 1});
    EXPECT_EQ(s.touchCount(), 0);

    s.touchBegin(1, {10, 10});
    s.beginFrame();
    s.touchBegin(1, {50, 60});  // the end of the first contact was never reported
    // The new contact replaces the stale one, so the count stays 1.
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(phaseAt(0), TouchPhase::Began);
    EXPECT_EQ(s.touch(0).position, Vec2(50, 60));
}

// The input used last: the mouse standing in for a finger presses its button
// before its touch begins, so it stays the mouse; a steady axis at 0 (what a
// source sets every frame) is no key.
TEST(InputState, TheLastDeviceIsTheKindOfInputUsedLast) {
    using engine::InputDevice;
    InputState s;
    EXPECT_EQ(s.lastDevice(), InputDevice::None);
    // The device changes with the call itself; no beginFrame is needed until the last check.
    s.touchBegin(0, {10, 10});
    EXPECT_EQ(s.lastDevice(), InputDevice::Touch);
    s.setAxis("Horizontal", 0);
    EXPECT_EQ(s.lastDevice(), InputDevice::Touch);
    s.pressKey("space");
    EXPECT_EQ(s.lastDevice(), InputDevice::Keys);
    s.pointerPress(0, {20, 20});
    s.touchBegin(1, {20, 20});
    EXPECT_EQ(s.lastDevice(), InputDevice::Mouse) << "the mouse's finger";
    s.pressButton("Jump");
    EXPECT_EQ(s.lastDevice(), InputDevice::Keys);
    s.pointerMove({20, 20});
    EXPECT_EQ(s.lastDevice(), InputDevice::Keys) << "a move to where the pointer already is";
    s.pointerMove({40, 20});
    EXPECT_EQ(s.lastDevice(), InputDevice::Mouse);
    // Off centre, an axis does count as keys, unlike the 0 set above.
    s.setAxis("Horizontal", -0.5f);
    s.beginFrame();
    EXPECT_EQ(s.lastDevice(), InputDevice::Keys) << "kept across frames";
}

}  // namespace
