// SDL's events as the desktop delivers them, turned into the frame's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputState.hpp"
#include "platform/input/SdlInputSource.hpp"
#include "platform/math/Letterbox.hpp"
#include "player/Controls.hpp"

using namespace engine;

namespace {

// A 450x800 window showing the 450x800 canvas: window y runs down, canvas y up.
// The virtual buttons and axes are the game's own.
class InputSdlSource : public ::testing::Test {
protected:
    // Window and canvas have the same size, so there are no bars and no scaling, and the expected
    // positions differ from the window's just by the flipped y.
    void SetUp() override { source.setLetterbox(Letterbox({450, 800}, {450, 800})); }
    // Events are handed to the source first; this then starts a new frame and polls, which moves
    // them into the state. Edges such as a press or a touch that began hold for one such frame, so
    // tests call it again to see them pass.
    void frame() {
        state.beginFrame();
        source.poll(++frameNumber, state);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1 with y running down,
    // whereas mouse positions are in window units.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The which value tells a real mouse from the mouse events SDL makes out of touches, which
    // carry SDL_TOUCH_MOUSEID.
    SDL_Event mouseButton(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Only the key symbol is filled in, so the tests rest on the source reading that and not the
    // scancode.
    SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
    SDL_Event padButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    // A stick's value runs from -32768 to 32767, and on the vertical axis positive means down.
    SDL_Event stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        return e;
    }
    // The false keeps the mouse from acting as a finger; one test below builds a second source
    // with it set to true.
    SdlInputSource source{SdlInputSource::Options{false, playerControls()}};
    InputState state;
    uint64_t frameNumber = 0;
};

TEST_F(InputSdlSource, AFingerIsATouchFromTheBottomLeftAndNeverThePointer) {
    // 0.25 of 450 is 112.5 across. 0.75 of 800 is 600 from the top, which is 200 from the bottom.
    source.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // The echo lies at the same spot as the finger. If it were let through, a single tap would
    // arrive both as a touch and as a pointer press.
    source.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 112, 600));  // SDL's echo
    frame();
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(state.touch(0).position.x, 112.5f, 0.5f);
    EXPECT_NEAR(state.touch(0).position.y, 200.0f, 0.5f);
    EXPECT_FALSE(state.pointerDown(0));
    EXPECT_FALSE(state.pointerHeld(0));

    // A lifted finger stays in the list for one more frame with the phase Ended, so the game can
    // react to it, and is gone in the frame after.
    source.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
    frame();
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(InputSdlSource, TheMouseIsThePointerAndWithMouseTouchAlsoAFinger) {
    // Device 0 is an ordinary mouse. Its y of 700 from the top becomes 100 from the bottom.
    source.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 700));
    frame();
    EXPECT_TRUE(state.pointerDown(0));
    EXPECT_NEAR(state.pointerPosition().y, 100.0f, 0.5f);
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_FALSE(state.mouseActsAsFinger()) << "the game is told, so that it names the controls in use";

    // A source of its own, with no virtual controls because the test reads just the pointer and
    // the touches. It needs its own letterbox and state, as the fixture's belong to the other
    // source.
    SdlInputSource touchMouse{SdlInputSource::Options{true, {}}};
    touchMouse.setLetterbox(Letterbox({450, 800}, {450, 800}));
    InputState s;
    touchMouse.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 700));
    s.beginFrame();
    touchMouse.poll(1, s);
    // The press shows up in both forms at once: the touch is added and the pointer is kept.
    EXPECT_TRUE(s.pointerDown(0));
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(s.mouseActsAsFinger());
}

TEST_F(InputSdlSource, KeysDriveTheVirtualButtonsAndTheHorizontalAxis) {
    // A null button marks a key that moves the axis alone. For the button keys the axis is still
    // checked, and must stay at 0.
    struct Case { SDL_Keycode sym; const char* button; float axis; };
    const Case cases[] = {
        {SDLK_SPACE, "Jump", 0}, {SDLK_w, "Jump", 0}, {SDLK_UP, "Jump", 0},
        {SDLK_s, "KorvoDown", 0}, {SDLK_DOWN, "KorvoDown", 0},
        {SDLK_a, nullptr, -1}, {SDLK_LEFT, nullptr, -1}, {SDLK_d, nullptr, 1}, {SDLK_RIGHT, nullptr, 1},
    };
    for (const Case& c : cases) {
        source.handle(key(SDL_KEYDOWN, c.sym));
        frame();
        if (c.button) {
            EXPECT_TRUE(state.buttonDown(c.button)) << SDL_GetKeyName(c.sym);
        }
        EXPECT_FLOAT_EQ(state.axis("Horizontal"), c.axis) << SDL_GetKeyName(c.sym);
        // Each key is released and a frame run before the next case, so no held key can make a
        // later one pass.
        source.handle(key(SDL_KEYUP, c.sym));
        frame();
        if (c.button) {
            EXPECT_FALSE(state.button(c.button)) << SDL_GetKeyName(c.sym);
        }
        EXPECT_FLOAT_EQ(state.axis("Horizontal"), 0) << SDL_GetKeyName(c.sym);
    }
    // Keys can also be asked for directly by a lower-case name, without a virtual button for them.
    source.handle(key(SDL_KEYDOWN, SDLK_F1));
    frame();
    EXPECT_TRUE(state.keyDown("f1"));
}

TEST_F(InputSdlSource, AControllersButtonsAndStickDriveTheSameButtonsAndAxis) {
    // Each case carries its own pair of events, since a button ends with an up event but a stick
    // ends by moving back to 0.
    struct Case { const char* what; SDL_Event on, off; const char* button; float axis; };
    const Case cases[] = {
        {"A", padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), "Jump", 0},
        {"pad down", padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
         padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN), "KorvoDown", 0},
        {"stick down", stick(SDL_CONTROLLER_AXIS_LEFTY, 32767), stick(SDL_CONTROLLER_AXIS_LEFTY, 0), "KorvoDown", 0},
        {"pad left", padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT), nullptr, -1},
        {"stick right", stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), stick(SDL_CONTROLLER_AXIS_LEFTX, 0), nullptr, 1},
    };
    for (const Case& c : cases) {
        // The same cycle as for the keys: on, one frame, check, off, one frame, check, so the
        // controls are at rest between cases.
        source.handle(c.on);
        frame();
        if (c.button) {
            EXPECT_TRUE(state.buttonDown(c.button)) << c.what;
        }
        // A stick pushed fully to 32767 has to give exactly 1, the same as a key or the pad.
        EXPECT_FLOAT_EQ(state.axis("Horizontal"), c.axis) << c.what;
        source.handle(c.off);
        frame();
        if (c.button) {
            EXPECT_FALSE(state.button(c.button)) << c.what;
        }
        EXPECT_FLOAT_EQ(state.axis("Horizontal"), 0) << c.what;
    }
    // A stick pushed only a little is a slow walk, not a korvo down.
    source.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, 12000));
    // Both directions are pushed at once: 12000 is about 37 percent down, too little for the
    // button, and -16000 is about half way left, so the axis must lie strictly between -1 and 0
    // instead of jumping to full speed as a key does.
    source.handle(stick(SDL_CONTROLLER_AXIS_LEFTX, -16000));
    frame();
    EXPECT_FALSE(state.button("KorvoDown"));
    EXPECT_LT(state.axis("Horizontal"), 0);
    EXPECT_GT(state.axis("Horizontal"), -1);
}

}  // namespace
