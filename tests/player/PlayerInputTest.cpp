// How the control schemes turn touches, tilt and keys into a direction, jump
// requests and korvo-down requests, and how the stored setting picks the scheme.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.hpp"
#include "platform/ui/UiComponents.hpp"
#include "player/PlayerFixture.hpp"

using engine::InputState;
using engine::Vec2;
using engine::Vec3;
using player_test::PlayerFixture;
using CT = PlayerController::ControlType;

namespace {

// A 400 x 800 screen: the stick's dead zone is 10 pixels, the jump line at y 200.
class PlayerInput : public PlayerFixture {
protected:
    // The scene is loaded first and the screen size set afterwards. With 800 pixels of height, the
    // jump line at y 200 lies a quarter of the way up, and the middle that splits the stick's half
    // from the rest is x 200.
    void SetUp() override {
        load();
        input().setScreenSize(400, 800);
    }
    // A new frame of input with the given touches beginning now.
    void touchesBegin(std::initializer_list<Vec2> points) {
        // The frame is opened before the touches, so that they count as begun in the current
        // frame. Finger ids are given in list order from 0 on every call, so fingers of an earlier
        // call have to be lifted first or their ids would be used twice.
        input().beginFrame();
        int finger = 0;
        for (Vec2 p : points) input().touchBegin(finger++, p);
    }
    // The next frame: every live touch is stationary unless moved here.
    void nextFrame() { input().beginFrame(); }
    // Opens its own frame, so one call stands for one new reading of the finger. Calling
    // nextFrame() after it would turn the moved touch into a resting one.
    void move(int finger, Vec2 to) {
        input().beginFrame();
        input().touchMove(finger, to);
    }
    // Lifts every finger; two frames later they are gone from the list
    // (a finger lifted in the frame it came down shows as ended in the next).
    void liftAll() {
        // The ids are collected first, so that touchEnd() does not run while the list of touches
        // is being iterated.
        std::vector<int> fingers;
        for (const engine::Touch& touch : input().touches()) fingers.push_back(touch.fingerId);
        for (int f : fingers) input().touchEnd(f, {0, 0});
        nextFrame();
        nextFrame();
    }
    // The screen point over a world point of the plane z = 0.
    Vec2 screenOf(Vec3 world) {
        // Needs the main camera that load() puts into the scene. The depth is dropped, since
        // touches have only x and y.
        const Vec3 s = engine::Camera::main(t.scene())->worldToScreen(world);
        return {s.x, s.y};
    }
    // Inverts the tilt reading: it builds a vector of length 1 whose x, times the sensitivity of
    // 4, gives moveX. For 0.2 that is x 0.05 and y about -0.9987. A moveX beyond 4 or below -4
    // would take the root of a negative number.
    static Vec3 tiltGiving(float moveX) {
        const float x = moveX / 4;  // the default tilt sensitivity
        return {x, -std::sqrt(1 - x * x), 0};
    }
};

// ---- the scheme ---------------------------------------------------------------------------

TEST_F(PlayerInput, TheStoredSettingPicksTheSchemeEveryStepAndOtherValuesLeaveItAlone) {
    struct Case {
        int stored;
        CT expected;
    };
    const Case cases[] = {{0, CT::stickWithJumpButton}, {1, CT::followFinger}, {2, CT::tilt},
                          {3, CT::virtualJoystick}, {-1, CT::virtualJoystick}};
    for (const Case& c : cases) {
        // Put back before each case, because the step overwrites it. Without this the case for 3
        // would still find the tilt scheme from the case before, and could not show that the value
        // leaves the scheme as it was.
        pc().controlType = CT::virtualJoystick;
        Korvo::UI::Korvo_UI_Manager::controlScheme = c.stored;
        steps(1);
        EXPECT_EQ(pc().controlType, c.expected) << "stored scheme " << c.stored;
    }
}

// ---- tilt and the direction rule ------------------------------------------------------------

TEST_F(PlayerInput, ATiltCountsAsAFullPressWhileItMovesAwayFromZero) {
    struct Case {
        float previous, now, bounded;
    };
    // Moving away from zero counts at once (0 to 0.2), moving back does not (0.8 to 0.6), though
    // 0.6 held still does. A held tilt of 0.5 is too small, so the limit for holding lies between
    // 0.5 and 0.6. Crossing zero counts for the new side: 0.3 to -0.1 gives -1.
    const Case cases[] = {
        {0, 0.2f, 1},      {0.8f, 0.6f, 0},   {0.6f, 0.6f, 1},  {0.5f, 0.5f, 0},  {0, -0.2f, -1},
        {-0.8f, -0.6f, 0}, {-0.6f, -0.6f, -1}, {0.3f, -0.1f, -1}, {-0.3f, 0.1f, 1}, {0, 0, 0},
    };
    pc().controlType = CT::tilt;
    for (const Case& c : cases) {
        // The previous reading is planted by hand because PlayerMove() compares the new one with
        // it. The last check of the loop shows that PlayerMove() then stores the new reading as
        // the previous one for the next call.
        pc().moveXPrev = c.previous;
        input().setTilt(tiltGiving(c.now));
        pc().PlayerMove();
        EXPECT_NEAR(pc().moveX, c.now, 1e-5f) << c.previous << " -> " << c.now;
        EXPECT_EQ(pc().moveXBounded, c.bounded) << c.previous << " -> " << c.now;
        EXPECT_EQ(pc().moveXPrev, pc().moveX);
    }
}

TEST_F(PlayerInput, NoTiltReadingGivesNoDirectionButTheKeyboardAxisSteersInEveryScheme) {
    pc().controlType = CT::tilt;
    input().setTilt({0, 0, 0});
    pc().PlayerMove();
    EXPECT_EQ(pc().moveX, 0);
    EXPECT_EQ(pc().moveXBounded, 0);

    for (CT scheme : {CT::tilt, CT::virtualJoystick, CT::stickWithJumpButton, CT::followFinger}) {
        pc().controlType = scheme;
        // Starting from zero makes the move to -1 count as moving away from zero, whatever the
        // scheme before has left behind.
        pc().moveXPrev = 0;
        // A strong tilt to the right is set against an axis pointing left. In the tilt scheme the
        // result of -1 therefore shows that the axis wins over the tilt.
        input().setTilt(tiltGiving(3));
        input().setAxis("Horizontal", -1);
        pc().PlayerMove();
        EXPECT_EQ(pc().moveXBounded, -1) << static_cast<int>(scheme);
    }
}

// ---- the stick --------------------------------------------------------------------------------

TEST_F(PlayerInput, TheStickIgnoresMovesWithinItsDeadZoneAndHasNoOuterLimit) {
    struct Case {
        float dx;
        float direction;
    };
    // The dead zone includes its edge: 10 px gives nothing, 11 px a full direction. The 90 px move
    // goes from x 100 to 190 and so stays in the left half, where a long move in one reading does
    // not lose the stick.
    const Case cases[] = {{10, 0}, {11, 1}, {-10, 0}, {-11, -1}, {0, 0}, {90, 1}, {-90, -1}};
    pc().controlType = CT::stickWithJumpButton;
    for (const Case& c : cases) {
        // liftAll() is not followed by a reading, so the controller still believes the stick is
        // held. Clearing the flag makes the next reading take a fresh start point.
        pc().joystickActive = false;
        touchesBegin({{100, 300}});
        EXPECT_EQ(pc().getMoveXJoystick(), 0) << "the first reading only takes the start point";
        EXPECT_TRUE(pc().joystickActive);
        move(0, {100 + c.dx, 300});
        EXPECT_EQ(pc().getMoveXJoystick(), c.direction) << "moved " << c.dx << " px";
        EXPECT_EQ(pc().joystickStartPos, (Vec2{100, 300})) << "the start point stays";
        liftAll();
    }
}

// The start and the drift follow different rules. A new stick has to begin left of x 200, while
// one already held is kept beyond the middle as long as the finger moves little between two
// readings.
TEST_F(PlayerInput, TheStickStartsInTheLeftHalfAndMayDriftRightInSmallSteps) {
    pc().controlType = CT::virtualJoystick;
    touchesBegin({{240, 300}});  // 0.6 of the width
    EXPECT_EQ(pc().getMoveXJoystick(), 0);
    EXPECT_FALSE(pc().joystickActive);
    liftAll();

    touchesBegin({{190, 300}});
    pc().getMoveXJoystick();
    ASSERT_TRUE(pc().joystickActive);
    move(0, {225, 300});  // right of the middle, 35 px from the last reading
    EXPECT_EQ(pc().getMoveXJoystick(), 1);
    // The step is measured from the last reading, not from the start point: 262 is 72 px from the
    // start at 190 but 37 px from 225, and the stick is kept. The limit lies between these 37 px
    // and the 48 px of the next move.
    move(0, {262, 300});
    EXPECT_EQ(pc().getMoveXJoystick(), 1);
    move(0, {310, 300});  // 48 px in one reading: no longer the stick
    EXPECT_EQ(pc().getMoveXJoystick(), 0);
    EXPECT_FALSE(pc().joystickActive);
}

TEST_F(PlayerInput, TheStickIsReadOnlyInTheStickSchemes) {
    pc().controlType = CT::followFinger;
    touchesBegin({{100, 300}});
    EXPECT_EQ(pc().getMoveXJoystick(), 0);
    EXPECT_FALSE(pc().joystickActive);
    // The finger is still down here, so the 0 comes from the scheme and not from a missing touch.
    pc().controlType = CT::tilt;
    EXPECT_EQ(pc().getMoveXFollowFinger(), 0);
}

// ---- following the finger ------------------------------------------------------------------

TEST_F(PlayerInput, FollowingTheFingerHasHalfAUnitOfDeadBandAroundTheCharacter) {
    struct Case {
        float fingerX;
        float direction;
    };
    const Case cases[] = {{0.4f, 0}, {-0.4f, 0}, {0.6f, 1}, {-0.6f, -1}, {3, 1}};
    pc().controlType = CT::followFinger;
    // The character stands away from x 0, so that the band is shown to lie around him and not
    // around the origin: a finger at world x 1.4 is right of the origin, yet steers left.
    t.entity("Player").setPosition({2, 0.5f, 0});
    for (const Case& c : cases) {
        touchesBegin({screenOf({2 + c.fingerX, 3, 0})});
        EXPECT_EQ(pc().getMoveXFollowFinger(), c.direction) << "finger " << c.fingerX << " from the character";
        liftAll();
    }
    EXPECT_EQ(pc().getMoveXFollowFinger(), 0) << "no finger";
}

// ---- jump requests ------------------------------------------------------------------------------

TEST_F(PlayerInput, EachSchemeAsksForJumpsWithItsOwnTouches) {
    struct Case {
        CT scheme;
        float y;      // the jump line is at 200
        bool began;   // else resting since the last frame
        bool jump;
    };
    // Tilt wants a touch that begins above the line. Following the finger also accepts a resting
    // one, but y 200 itself is too low. The stick with a jump button takes a beginning touch at
    // any height, here 150, and the virtual joystick takes no touch as a jump.
    const Case cases[] = {
        {CT::tilt, 500, true, true},
        {CT::tilt, 500, false, false},
        {CT::tilt, 150, true, false},
        {CT::followFinger, 500, false, true},  // a finger held above the line keeps asking
        {CT::followFinger, 200, true, false},  // on the line is the korvo band
        {CT::stickWithJumpButton, 150, true, true},
        {CT::stickWithJumpButton, 500, false, false},
        {CT::virtualJoystick, 500, true, false},
    };
    for (const Case& c : cases) {
        pc().controlType = c.scheme;
        // x 300 lies in the right half, where no stick can start, so the touch is judged as a jump
        // touch alone.
        touchesBegin({{300, c.y}});
        // One more frame turns the beginning touch into a resting one.
        if (!c.began) nextFrame();
        EXPECT_EQ(pc().JumpInput(), c.jump)
            << "scheme " << static_cast<int>(c.scheme) << ", y " << c.y << (c.began ? ", began" : ", resting");
        liftAll();
    }
}

TEST_F(PlayerInput, KeysThePointerAndTheJumpButtonAskForJumpsInEveryScheme) {
    for (CT scheme : {CT::tilt, CT::virtualJoystick, CT::stickWithJumpButton, CT::followFinger}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        pc().controlType = scheme;
        // A fresh frame with nothing pressed gives the baseline: the jumps seen below come from
        // the input that follows.
        nextFrame();
        EXPECT_FALSE(pc().JumpInput());
        input().pressButton("Jump");
        EXPECT_TRUE(pc().JumpInput());
        nextFrame();
        EXPECT_FALSE(pc().JumpInput()) << "only the frame it went down";
        EXPECT_TRUE(pc().JumpInputHeld());
        input().releaseButton("Jump");
        nextFrame();

        input().pointerPress(0, {300, 500});
        // The pointer is the exception to the rule: when following the finger its press is no jump
        // request, while the other three schemes accept it, even the virtual joystick, which
        // ignores touches.
        EXPECT_EQ(pc().JumpInput(), scheme != CT::followFinger);
        input().pointerRelease(0, {300, 500});
        nextFrame();

        // The on-screen button sets a latch in the controller that answers both questions, the new
        // jump and the held one. The pointer was released and a frame opened before, so neither
        // can answer in its place.
        pc().JumpButtonInput();
        EXPECT_TRUE(pc().JumpInput());
        EXPECT_TRUE(pc().JumpInputHeld());
        // The latch belongs to the controller, so a new input frame does not clear it. Left set,
        // it could answer for the next scheme, whose first check expects no jump.
        pc().jumpButtonInputTrigger = false;
    }
}

TEST_F(PlayerInput, AnyRestingFingerHoldsTheJump) {
    pc().controlType = CT::stickWithJumpButton;
    nextFrame();
    EXPECT_FALSE(pc().JumpInputHeld());
    // The finger rests at y 100, below the jump line: holding a jump does not depend on the height
    // as asking for one does.
    touchesBegin({{100, 100}});
    nextFrame();
    EXPECT_TRUE(pc().JumpInputHeld());
}

// In this scheme any beginning touch asks for a jump, so the second finger would normally count.
// The request for korvo down made by the dragged stick takes precedence over it.
TEST_F(PlayerInput, WithTheStickDraggedDownASecondFingerDoesNotJump) {
    pc().controlType = CT::stickWithJumpButton;
    pc().grounded = true;
    touchesBegin({{100, 400}});
    pc().getMoveXJoystick();
    move(0, {100, 150});  // dragged 250 px down into the band
    // The stick has to be read twice: the first reading takes the start at y 400, this one the
    // dragged position.
    pc().getMoveXJoystick();
    ASSERT_TRUE(pc().getKorvoDownInput());
    // Added without opening a frame, so that the second finger still counts as beginning when
    // JumpInput() looks.
    input().touchBegin(1, {300, 600});
    EXPECT_FALSE(pc().JumpInput());

    pc().grounded = false;  // korvo down needs the ground: the same finger now jumps
    EXPECT_TRUE(pc().JumpInput());
}

// ---- korvo down ----------------------------------------------------------------------------------

TEST_F(PlayerInput, KorvoDownIsAskedForInTheBandAndOnlyOnTheGround) {
    struct Case {
        CT scheme;
        float touchY;
        float moveXBounded;
        bool korvo;
    };
    // The band reaches up to and includes y 200, the height that is too low for a jump. When
    // following the finger, a direction other than 0 rules korvo down out, and the virtual
    // joystick does not take it from a touch.
    const Case cases[] = {
        {CT::tilt, 150, 0, true},
        {CT::tilt, 500, 0, false},
        {CT::followFinger, 200, 0, true},
        {CT::followFinger, 150, 1, false},  // steering, not standing over the finger
        {CT::virtualJoystick, 150, 0, false},
    };
    for (const Case& c : cases) {
        pc().controlType = c.scheme;
        pc().moveXBounded = c.moveXBounded;
        touchesBegin({{300, c.touchY}});
        pc().grounded = true;
        EXPECT_EQ(pc().getKorvoDownInput(), c.korvo) << "scheme " << static_cast<int>(c.scheme) << ", y " << c.touchY;
        pc().grounded = false;
        EXPECT_FALSE(pc().getKorvoDownInput()) << "never in the air";
        liftAll();
    }
}

TEST_F(PlayerInput, TheStickAsksForKorvoDownWhenDraggedDownFarEnoughIntoTheBand) {
    struct Case {
        float startY, endY;
        bool korvo;
    };
    // Two conditions have to hold: the finger ends in the band and has come down by more than 80
    // px, a tenth of this screen's height. 280 to 199 is 81 px and counts, 270 to 190 is exactly
    // 80 and does not, and 450 to 250 is far enough but ends above the line.
    const Case cases[] = {{400, 150, true}, {230, 150, false}, {450, 250, false}, {270, 190, false}, {280, 199, true}};
    pc().controlType = CT::stickWithJumpButton;
    pc().grounded = true;
    for (const Case& c : cases) {
        pc().joystickActive = false;
        touchesBegin({{100, c.startY}});
        pc().getMoveXJoystick();
        move(0, {100, c.endY});
        pc().getMoveXJoystick();
        EXPECT_EQ(pc().getKorvoDownInput(), c.korvo) << c.startY << " -> " << c.endY;
        liftAll();
    }
}

TEST_F(PlayerInput, TheKorvoDownButtonWorksInEveryScheme) {
    // No frame is opened inside the loop, so this one press serves all four schemes.
    input().pressButton("KorvoDown");
    pc().grounded = true;
    for (CT scheme : {CT::tilt, CT::virtualJoystick, CT::stickWithJumpButton, CT::followFinger}) {
        pc().controlType = scheme;
        EXPECT_TRUE(pc().getKorvoDownInput()) << static_cast<int>(scheme);
    }
    pc().grounded = false;
    EXPECT_FALSE(pc().getKorvoDownInput());
}

// ---- the interface ---------------------------------------------------------------------------

class PlayerInputOverInterface : public PlayerInput {
protected:
    void SetUp() override {
        PlayerInput::SetUp();
        // Widened so that the jump button, from x 350 to 450, ends at the right edge of the
        // screen.
        input().setScreenSize(450, 800);
        engine::Entity& canvas = t.scene().createEntity("Canvas");
        canvas.add<engine::Canvas>();
        addButton(canvas, "Pause", {0, 700});
        addButton(canvas, "JumpButton", {350, 0});
    }
    void addButton(engine::Entity& canvas, const char* name, Vec2 at) {
        engine::Entity& button = t.scene().createEntity(name, &canvas);
        auto& rect = button.add<engine::UiRect>();
        // With anchors and pivot at zero, `at` is the lower left corner of the button. The pause
        // button thus covers x 0 to 100 and y 700 to 800.
        rect.setAnchors({0, 0});
        rect.pivot = {0, 0};
        rect.size = {100, 100};
        button.setLocalPosition({at.x, at.y, 0});
        button.add<engine::UiImage>();
        button.add<engine::Button>();
    }
    // The first point is the centre of the pause button, the second lies on neither button.
    static constexpr Vec2 kOnButton{50, 750};
    static constexpr Vec2 kOff{300, 500};
};

// The helper judges one point. IsPointerOverUIObject() applies the question to the live touches,
// or to the pointer when there are none, and a single finger off the interface makes the answer
// false.
TEST_F(PlayerInputOverInterface, AllPointersMustLieOnTheInterfaceToCountAsOverIt) {
    EXPECT_TRUE(pc().IsPointerOverUIObjectHelper(kOnButton));
    EXPECT_FALSE(pc().IsPointerOverUIObjectHelper(kOff));

    input().pointerMove(kOnButton);
    EXPECT_TRUE(pc().IsPointerOverUIObject()) << "no touch: the pointer decides";
    touchesBegin({kOnButton});
    EXPECT_TRUE(pc().IsPointerOverUIObject());
    input().touchBegin(1, kOff);
    EXPECT_FALSE(pc().IsPointerOverUIObject()) << "one finger off the interface";
}

// A thumb on a button (the pause button, an inventory slot) neither jumps
// nor steers; the finger that steers is the first one off the interface.
TEST_F(PlayerInputOverInterface, ATouchOnAButtonNeitherJumpsNorSteers) {
    pc().controlType = CT::followFinger;
    // At y 750 this finger is far above the jump line and to the left of the character. Without
    // the button under it, it would both jump and steer.
    touchesBegin({kOnButton});
    EXPECT_FALSE(pc().JumpInput());
    EXPECT_FALSE(pc().JumpInputHeld());
    // The pause button lies far to the left of the character at x 0.
    EXPECT_EQ(pc().getMoveXFollowFinger(), 0);
    // The first finger stays on the button. The new one is judged on its own, so a touch on the
    // interface does not block steering for the others.
    input().touchBegin(1, {380, 400});
    EXPECT_EQ(pc().getMoveXFollowFinger(), 1) << "a second finger far to the right steers";

    liftAll();
    pc().controlType = CT::tilt;
    pc().grounded = true;
    // In the band and beside both buttons: the counterpart that shows the band itself works, so
    // the refusal below is due to the button.
    touchesBegin({{50, 150}});
    EXPECT_TRUE(pc().getKorvoDownInput());
    liftAll();
    touchesBegin({{400, 50}});  // in the band, but on the on-screen jump button
    EXPECT_FALSE(pc().getKorvoDownInput());
}

}  // namespace
