// Horizontal movement and facing, the character's own gravity, the speed
// drag, and what the step driver does and skips while the character is dead.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/OneWayEffector.hpp"
#include "platform/physics/PhysicsMaterial.hpp"
#include "player/PlayerFixture.hpp"

using engine::Vec2;
using engine::Vec3;
using player_test::blockJson;
using player_test::characterJson;
using player_test::PlayerFixture;
using MT = PlayerController::MovementType;

namespace {

class PlayerMovement : public PlayerFixture {
protected:
    // Holds a direction on the keyboard axis (0 lets go) and moves once.
    void moveHolding(float direction) {
        input().setAxis("Horizontal", direction);
        pc().moveXPrev = 0;
        pc().PlayerMove();
    }
    float facing() { return t.entity("Player/Model").eulerAngles().y; }
};

TEST_F(PlayerMovement, AHeldDirectionAddsFullSpeedAndLettingGoBarelyBrakesExceptOnIce) {
    struct Case {
        float vxBefore;
        float held;
        bool onIce;
        float vxAfter;
    };
    const Case cases[] = {
        {0, 1, false, 10},       // full speed in one step from rest
        {10, -1, false, 0},      // a reversal stops first...
        {0, -1, false, -10},     // ...and runs the other way the next step
        {8, 1, false, 10},       // never beyond the top speed
        {5, 0, false, 4.9995f},  // 1 - DragConstantX per step
        {-10, 0, false, -9.999f},
        {5, 0, true, 5},         // ice keeps the speed
    };
    load();
    pc().controlType = PlayerController::ControlType::tilt;  // no tilt reading: only the axis steers
    for (const Case& c : cases) {
        body().setVelocity({c.vxBefore, -2});
        pc().willSlip = c.onIce;
        moveHolding(c.held);
        EXPECT_NEAR(body().velocity().x, c.vxAfter, 1e-4f) << c.vxBefore << " holding " << c.held;
        EXPECT_FLOAT_EQ(body().velocity().y, -2) << "the vertical speed is left alone";
    }
}

TEST_F(PlayerMovement, TheModelFacesTheWayItMovesOrTheCameraWhenStill) {
    struct Case {
        float vxBefore;
        float held;
        float angle;
    };
    const Case cases[] = {{0, -1, 270}, {0, 1, 90}, {3, 0, 90}, {-3, 0, 270}, {0.4f, 0, 180}, {-0.4f, 0, 180}};
    load();
    pc().controlType = PlayerController::ControlType::tilt;
    for (const Case& c : cases) {
        body().setVelocity({c.vxBefore, 0});
        moveHolding(c.held);
        EXPECT_FLOAT_EQ(facing(), c.angle) << c.vxBefore << " holding " << c.held;
    }
    pc().touchingWall = true;  // at a wall the facing holds
    moveHolding(-1);
    EXPECT_FLOAT_EQ(facing(), 180);
}

TEST_F(PlayerMovement, GravityPullsIntoTheSurfaceItStandsOn) {
    struct Case {
        bool grounded;
        Vec3 normal;
        MT movement;
        Vec2 gravity;
    };
    const Case cases[] = {
        {false, {0, 0, 0}, MT::standard, {0, -98.1f}},
        {false, {0, 1, 0}, MT::jetpack, {0, -9.81f}},   // jetpack gravity 1
        {true, {0.6f, 0.8f, 0}, MT::standard, {-58.86f, -78.48f}},
        {true, {0.6f, 0.8f, 0}, MT::jetpack, {-58.86f, -78.48f}},  // the full standard pull on the ground
        {true, {0, 0, 0}, MT::standard, {1, 2}},        // no surface known: the last pull stays
    };
    load();
    pc().jetpackGravity = 1;
    for (const Case& c : cases) {
        pc().grounded = c.grounded;
        pc().groundNormal = c.normal;
        pc().movementType = c.movement;
        pc().currentGravity = {1, 2};
        pc().ObeyGravity();
        EXPECT_NEAR(pc().currentGravity.x, c.gravity.x, 1e-3f);
        EXPECT_NEAR(pc().currentGravity.y, c.gravity.y, 1e-3f);
    }
}

TEST_F(PlayerMovement, TheCharacterStandsStillOnATiltedBlockThoughItSlidesWithoutFriction) {
    load({R"({ "name": "Slope", "tag": "block", "position": [0, 0], "rotation": 20, "scale": [6, 1],
               "components": [ { "type": "Body", "kind": "static" }, { "type": "BoxCollider" } ] })"},
         characterJson("[0, 1.2]"));
    steps(60);  // drop onto the slope and settle
    ASSERT_TRUE(pc().grounded);
    EXPECT_EQ(body().material().friction(), 0);
    body().setVelocity({0, 0});  // what the landing left along the slope stays without friction
    const float x = t.entity("Player").position().x;
    steps(100);
    EXPECT_NEAR(t.entity("Player").position().x, x, 0.05f);
    EXPECT_GT(pc().currentGravity.x, 0) << "pulled into the slope, which rises to the right";
}

TEST_F(PlayerMovement, FallingIsPulledHarderThanTheBodysOwnGravity) {
    load({}, characterJson("[0, 50]"));
    steps(1);  // from rest: the controller's gravity alone
    EXPECT_NEAR(body().velocity().y, -98.1f * 0.02f, 1e-3f);
    const float vy = body().velocity().y;
    steps(1);  // now falling: 15 times |g| more, straight onto the velocity
    EXPECT_NEAR(body().velocity().y - vy, -(98.1f + 147.15f) * 0.02f, 0.02f);
    EXPECT_FLOAT_EQ(body().linearDrag(), 0.00025f * vy * vy) << "the drag follows the speed the step began with";
}

TEST_F(PlayerMovement, WhileDeadNothingMovesButTheAnimatorClocksAndSchemeKeepRunning) {
    load({}, characterJson("[0, 50]"));
    pc().playerIsDead = true;
    pc().moveXBounded = 1;
    pc().jumpCooldownClock = 0.5f;
    pc().controlType = PlayerController::ControlType::tilt;
    input().setAxis("Horizontal", -1);
    input().pressButton("Jump");
    const float vx = body().velocity().x;
    steps(1);
    EXPECT_EQ(body().velocity().x, vx) << "no steering";
    EXPECT_FLOAT_EQ(body().velocity().y, 0) << "no gravity";
    EXPECT_FALSE(pc().jumpInputTrigger) << "no latching";
    EXPECT_TRUE(modelAnimator().getBool("isRunning"));
    EXPECT_NEAR(pc().jumpCooldownClock, 0.48f, 1e-5f);
    EXPECT_EQ(pc().controlType, PlayerController::ControlType::followFinger);
}

TEST_F(PlayerMovement, TheAnimatorShowsRisingFallingAndRunning) {
    load({}, characterJson("[0, 50]"));
    struct Case {
        Vec2 velocity;
        bool running, falling, rising;
    };
    const Case cases[] = {{{0, -5}, false, true, false}, {{0, 5}, false, false, true}, {{3, 0}, true, false, false}};
    for (const Case& c : cases) {
        body().setVelocity(c.velocity);
        pc().playerIsDead = true;  // keeps the step from moving the body before the animator reads it
        steps(1);
        EXPECT_EQ(modelAnimator().getBool("isRunning"), c.running);
        EXPECT_EQ(modelAnimator().getBool("isFalling"), c.falling);
        EXPECT_EQ(modelAnimator().getBool("isRising"), c.rising);
        EXPECT_FALSE(modelAnimator().getBool("holding"));
    }
}

TEST_F(PlayerMovement, TheJetpackModelShowsInEveryJetpackStepAndNoOther) {
    load({}, characterJson("[0, 50]", R"(, "movementType": "jetpack")"));
    engine::Entity& model = *pc().jetpackModel;
    ASSERT_FALSE(model.activeSelf());
    steps(1);
    EXPECT_TRUE(model.activeSelf()) << "from the very first step";
    pc().movementType = MT::standard;
    steps(1);
    EXPECT_FALSE(model.activeSelf());
}

TEST_F(PlayerMovement, TheRevivalProtectionRunsOutAndIsReadyForTheNextRevival) {
    load({}, characterJson("[0, 50]", R"(, "invinsibleTime": 0.03)"));
    pc().invinsible = true;
    steps(1);
    EXPECT_TRUE(pc().invinsible);
    steps(1);
    EXPECT_FALSE(pc().invinsible);
    EXPECT_EQ(pc().invinsibleTime, 5) << "whatever scene data set";
}

}  // namespace
