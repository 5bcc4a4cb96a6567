// Standing, slipping and touching walls through the two sensors, the
// supporting surface, the wall hold, jumps off the ground and off walls, the
// air's gravity shaping, smoke jumps and korvoing down.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/OneWayEffector.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "player/PlayerFixture.hpp"
#include "player/PlayerTouchCheck.hpp"
#include "world/block.hpp"

using engine::Vec2;
using engine::Vec3;
using player_test::blockJson;
using player_test::characterJson;
using player_test::PlayerFixture;
using player_test::sfx;

namespace {

// These tests check how contact with blocks becomes the controller's state, and how that state
// decides holds, jumps and strikes. Some hand a made-up overlap or contact straight to a handler,
// or set the flags and call PlayerJump, to check one rule alone. Others load blocks and run
// physics steps of 0.02 s, so that sensors, controller and physics work together. The sensors
// write grounded, willSlip and touchingWall on the controller, and the jump and hold tests depend
// on those flags, so a test that sets them by hand must do so just before the call it checks.
const std::string kFloor = blockJson("Floor", "[0, -0.5]", "[20, 1]");

class PlayerContact : public PlayerFixture {
protected:
    PlayerTouchCheck& groundCheck() { return t.component<PlayerTouchCheck>("Player/GroundCheck"); }
    PlayerTouchCheck& wallCheck() { return t.component<PlayerTouchCheck>("Player/WallCheck"); }
    // The first two fields stay null, so a sensor handler called with this has only the other
    // entity to go by.
    static engine::Overlap overlapWith(engine::Entity& other) { return {nullptr, nullptr, &other}; }
    // The normals keep the order given, which matters because the controller takes the first one
    // that fits. All points lie at the origin; only their normals differ.
    static engine::Contact contactWith(engine::Entity& other, std::initializer_list<Vec2> normals) {
        engine::Contact c;
        c.other = c.otherBody = &other;
        for (Vec2 n : normals) c.points[c.pointCount++] = {{0, 0}, n};
        return c;
    }
    engine::OneWayEffector& effector() { return t.component<engine::OneWayEffector>("Player"); }
    block& blockOf(const std::string& name) { return t.component<block>(name); }
    // Health lost stands for the number of strikes, as one strike takes one point. The korvo down
    // tests give their blocks 9 health so that they outlast the run.
    int strikes(const std::string& name) { return blockOf(name).blockHealth - blockOf(name).blockHealthCurrent; }
    // A smoke jump shows on the jetpack's particle effect, so that effect's emission rate tells
    // whether it smokes.
    float flame() { return pc().jetpack_PART->emissionRate(); }
};

// ---- the ground and wall sensors ---------------------------------------------------------------

TEST_F(PlayerContact, TheCharacterStandsOnABlockAndLeavesTheGroundWhenItJumps) {
    load({kFloor});
    steps(5);
    EXPECT_TRUE(pc().grounded);
    EXPECT_EQ(pc().groundNormal, (Vec3{0, 1, 0}));
    pc().jumpInputTrigger = true;
    steps(3);
    EXPECT_FALSE(pc().grounded);
    // A zero normal stands for having no surface underfoot.
    EXPECT_EQ(pc().groundNormal, (Vec3{0, 0, 0}));
}

TEST_F(PlayerContact, TheGroundSensorDecidesStandingAndSlipping) {
    struct Case {
        bool ice, shielded, ghost;
        float vy;
        bool grounded, slips;
    };
    // Ice makes the character slip only without a shield and without the ghost. A ghost is refused
    // the ground by its upward speed: 0.5 is too fast, 0.05 still stands. The same 0.5 does not
    // matter to a character that is no ghost.
    const Case cases[] = {
        {false, false, false, 0, true, false},  {true, false, false, 0, true, true},
        {true, true, false, 0, true, false},    {true, false, true, 0, true, false},
        {false, false, true, 0.5f, false, false},  // a ghost rising through blocks
        {false, false, true, 0.05f, true, false},  // ...but not one sinking or resting
        {false, false, false, 0.5f, true, false},
    };
    load({blockJson("Plain", "[0, -5]"), blockJson("Ice", "[3, -5]", "[1, 1]", R"(, "isSlippery": true)")});
    for (const Case& c : cases) {
        // Both flags are cleared first, so a true afterwards can only come from this one call and
        // not from the case before.
        pc().grounded = pc().willSlip = false;
        pc().shielded = c.shielded;
        pc().ghostActive = c.ghost;
        body().setVelocity({0, c.vy});
        groundCheck().onOverlapStay(overlapWith(t.entity(c.ice ? "Ice" : "Plain")));
        EXPECT_EQ(pc().grounded, c.grounded) << "ice " << c.ice << " shield " << c.shielded << " ghost " << c.ghost;
        EXPECT_EQ(pc().willSlip, c.slips) << "ice " << c.ice << " shield " << c.shielded << " ghost " << c.ghost;
    }
}

TEST_F(PlayerContact, LeavingOneOfTwoBlocksClearsTheGroundUntilTheNextOverlapStep) {
    load({blockJson("Ice", "[0, -5]", "[1, 1]", R"(, "isSlippery": true)"), blockJson("Stone", "[1, -5]")});
    engine::Entity& ice = t.entity("Ice");
    engine::Entity& stone = t.entity("Stone");
    groundCheck().onOverlapStay(overlapWith(ice));
    // The stone comes after the ice on purpose: overlapping a plain block must not clear the
    // slipping that the ice has set.
    groundCheck().onOverlapStay(overlapWith(stone));
    ASSERT_TRUE(pc().grounded && pc().willSlip);
    // The sensor keeps no count of the blocks it overlaps, so leaving one clears grounded even
    // with the ice still underfoot. The next overlap step with the ice sets it again.
    groundCheck().onOverlapExit(overlapWith(stone));
    EXPECT_FALSE(pc().grounded);
    EXPECT_TRUE(pc().willSlip) << "only leaving ice ends slipping";
    groundCheck().onOverlapStay(overlapWith(ice));
    EXPECT_TRUE(pc().grounded);
    groundCheck().onOverlapExit(overlapWith(ice));
    EXPECT_FALSE(pc().willSlip);
}

TEST_F(PlayerContact, ShieldedTheCharacterStopsSlippingInEveryStep) {
    load({blockJson("Ice", "[0, -0.5]", "[20, 1]", R"(, "isSlippery": true)")});
    steps(3);
    ASSERT_TRUE(pc().willSlip);
    // The shield goes up when willSlip is already true, so the step has to clear the flag; merely
    // not setting it again would leave the character slipping.
    pc().Shield();
    steps(1);
    EXPECT_FALSE(pc().willSlip);
}

TEST_F(PlayerContact, TheWallSensorFindsWallJumpableBlocksUnlessGhosting) {
    load({blockJson("Wall", "[5, 0]"), blockJson("Smooth", "[-5, 0]", "[1, 1]", R"(, "canWallJump": false)"),
          R"({ "name": "Edge", "tag": "BlockEdge" })"});
    for (const char* notAWall : {"Smooth", "Edge"}) {
        wallCheck().onOverlapStay(overlapWith(t.entity(notAWall)));
        EXPECT_FALSE(pc().touchingWall) << notAWall;
    }
    // The same wall is tried as a ghost and then without, so only the ghost flag can explain the
    // different results.
    pc().ghostActive = true;
    wallCheck().onOverlapStay(overlapWith(t.entity("Wall")));
    EXPECT_FALSE(pc().touchingWall) << "ghost";
    pc().ghostActive = false;
    wallCheck().onOverlapStay(overlapWith(t.entity("Wall")));
    EXPECT_TRUE(pc().touchingWall);
    EXPECT_EQ(pc().wallSlideBlock.get(), &t.entity("Wall"));
    EXPECT_FALSE(pc().grounded) << "the wall sensor never grounds";
    // Leaving the wall must clear the remembered block together with the flag, or the controller
    // would go on pointing at a wall it no longer touches.
    wallCheck().onOverlapExit(overlapWith(t.entity("Wall")));
    EXPECT_FALSE(pc().touchingWall);
    EXPECT_FALSE(pc().wallSlideBlock);
}

// ---- the supporting surface -----------------------------------------------------------------

TEST_F(PlayerContact, TheFirstContactPointWithinTheGroundedAngleGivesTheSurface) {
    struct Case {
        std::initializer_list<Vec2> normals;
        Vec3 surface;
    };
    // No unit normal looks like this, so finding it unchanged proves that no point was accepted. A
    // rejected or empty contact keeps the old surface instead of clearing it.
    const Vec3 before{9, 9, 0};
    // A normal within 45 degrees of straight up has a y of at least 0.7071. So 0.7141 (about 44.4
    // degrees) passes and 0.6614 (about 48.6 degrees) does not. With two points the first that
    // passes wins: the wall's {1, 0} is skipped, but {-0.6, 0.8} is taken before the flatter {0,
    // 1}.
    const Case cases[] = {
        {{{0, 1}}, {0, 1, 0}},
        {{{0.6f, 0.8f}}, {0.6f, 0.8f, 0}},
        {{{0.7f, 0.71414284f}}, {0.7f, 0.71414284f, 0}},  // just within 45 degrees
        {{{0.75f, 0.66143783f}}, before},                 // just beyond
        {{{1, 0}, {0, 1}}, {0, 1, 0}},
        {{{-0.6f, 0.8f}, {0, 1}}, {-0.6f, 0.8f, 0}},
        {{{0, -1}}, before},
        {{}, before},
    };
    load({blockJson("Stone", "[0, -5]")});
    for (const Case& c : cases) {
        pc().groundNormal = before;
        pc().CheckGroundAngle(contactWith(t.entity("Stone"), c.normals));
        EXPECT_EQ(pc().groundNormal, c.surface);
        // Every point is kept in cPoints, also those too steep to stand on.
        EXPECT_EQ(pc().cPoints.size(), c.normals.size());
    }
}

TEST_F(PlayerContact, EndingAContactWithABlockOrItsEdgeForgetsTheSurface) {
    load({blockJson("Stone", "[0, -5]"), R"({ "name": "Edge", "tag": "BlockEdge" })",
          R"({ "name": "Lava", "tag": "lava" })"});
    for (const char* name : {"Stone", "Edge", "Lava"}) {
        pc().groundNormal = {0, 1, 0};
        // The ended contact carries no points, so the choice rests on the other entity alone.
        pc().onContactEnd(contactWith(t.entity(name), {}));
        EXPECT_EQ(pc().groundNormal, (std::string(name) == "Lava" ? Vec3{0, 1, 0} : Vec3{0, 0, 0})) << name;
    }
}

// ---- the wall hold ------------------------------------------------------------------------------

class PlayerWallHold : public PlayerContact {
protected:
    // The character falls beside a tall wall on its right. While it holds on,
    // the joint alone stops the push into the wall (the joined bodies do not
    // collide), the fall it caught and the pull of gravity: for a mass of 1,
    // 10 units/s stopped in one step and the gravity are already over the
    // break force, so this character is lighter.
    static constexpr float kMass = 0.4f;
    void SetUp() override {
        load({blockJson("Wall", "[0.75, 5]", "[1, 10]", "", wallKind())}, characterJson("[0, 5]"));
        // Stopping 10 units/s within one step of 0.02 s takes 0.4 * 10 / 0.02 = 200, which leaves
        // room for gravity below the break force of 500.
        body().setMass(kMass);
        pc().controlType = PlayerController::ControlType::tilt;  // steered by the axis alone
        steps(2);
    }
    // A derived fixture picks another kind of body here. That works because SetUp makes the call;
    // from the base constructor, C++ would not reach the override.
    virtual std::string wallKind() const { return "static"; }
    void push(float direction) { input().setAxis("Horizontal", direction); }
    engine::FixedJoint* joint() { return t.entity("Player").get<engine::FixedJoint>(); }
};

TEST_F(PlayerWallHold, PushingIntoAWallWhileFallingHoldsOnAndLettingGoDrops) {
    ASSERT_TRUE(pc().touchingWall);
    push(1);
    steps(3);
    ASSERT_TRUE(pc().holdingWall());
    EXPECT_TRUE(modelAnimator().getBool("holding"));
    EXPECT_FALSE(modelAnimator().getBool("isFalling"));
    const float y = t.entity("Player").position().y;
    // Half a second without support would be a long fall, so staying within 0.05 shows that the
    // joint carries the weight.
    steps(25);
    EXPECT_NEAR(t.entity("Player").position().y, y, 0.05f) << "hanging on";

    push(0);
    steps(1);
    EXPECT_FALSE(pc().holdingWall());
    steps(4);
    EXPECT_LT(t.entity("Player").position().y, y - 0.2f) << "falling again";

    push(1);
    steps(4);  // the wall sensor finds the wall again a few steps after the hold let go
    EXPECT_TRUE(pc().holdingWall()) << "holds on again";
    // Taking hold again must reuse the joint, or each new hold would leave one more on the entity.
    EXPECT_EQ(t.entity("Player").getAll<engine::FixedJoint>().size(), 1u) << "with the same joint";
}

TEST_F(PlayerWallHold, ATiltFallingBackTowardZeroLetsGoAtOnce) {
    push(1);
    steps(3);
    ASSERT_TRUE(pc().holdingWall());
    push(0.8f);  // still a direction, but falling back: not a press any more
    steps(1);
    // moveX still follows the axis at 0.8, while moveXBounded is already zero. A nonzero moveX
    // alone therefore does not keep the hold.
    EXPECT_NE(pc().moveX, 0);
    EXPECT_EQ(pc().moveXBounded, 0);
    EXPECT_FALSE(pc().holdingWall());
}

TEST_F(PlayerWallHold, TheHoldBreaksUnderMoreThanItsBreakForce) {
    push(1);
    steps(3);
    ASSERT_TRUE(pc().holdingWall());
    EXPECT_FLOAT_EQ(joint()->breakForce(), 500);
    body().addForce({0, -3000});
    steps(1);
    // The broken joint is still found on the entity, so its presence alone does not mean that the
    // character is holding on.
    EXPECT_TRUE(joint()->broken());
    EXPECT_FALSE(pc().holdingWall());
}

TEST_F(PlayerWallHold, AWallJumpLetsGoAndPushesAwayFromTheWall) {
    push(1);
    steps(3);
    ASSERT_TRUE(pc().holdingWall());
    pc().wallJumpHeight = 1000;  // well below the simulation's speed limit
    pc().jumpInputTrigger = true;
    pc().jumpCooldownClock = 0;
    pc().PlayerJump();
    // The hold has to end inside PlayerJump, before any step runs; a joint still in place would
    // work against the jump.
    EXPECT_FALSE(pc().holdingWall());
    const Vec2 dv = velocityChangeOfOneStep();
    // A force of F for one step changes the speed by F * 0.02 / mass. Here -10 gives -0.5 away
    // from the wall on the right, and 1000 gives 50 upward.
    EXPECT_NEAR(dv.x, -10 * 0.02f / kMass, 1e-3f);
    EXPECT_NEAR(dv.y, 1000 * 0.02f / kMass, 1e-2f);
    EXPECT_EQ(sounds.started(sfx("Jump")), 1);
}

class PlayerFallingWallHold : public PlayerWallHold {
protected:
    // A kinematic body moves at the velocity it is given and is not pulled by gravity, so the wall
    // falls at a steady, known speed.
    std::string wallKind() const override { return "kinematic"; }
};

TEST_F(PlayerFallingWallHold, TheHoldRidesTheFallingBlock) {
    t.component<engine::Body>("Wall").setVelocity({0, -2});
    push(1);
    steps(3);
    ASSERT_TRUE(pc().holdingWall());
    const float y = t.entity("Player").position().y;
    steps(25);
    // 25 steps of 0.02 s at -2 units/s make -1.0.
    EXPECT_NEAR(t.entity("Player").position().y - y, -1.0f, 0.05f);
}

// ---- jumps --------------------------------------------------------------------------------------

TEST_F(PlayerContact, JumpsAreForcesForOneStep) {
    struct Case {
        const char* name;
        bool grounded, sliding, smoke;
        Vec2 velocityBefore;
        Vec2 velocityAfter;
        int jumpSounds;
    };
    // The ground jump first zeroes the fall of -3, keeps the sideways 2 and adds 25; smoke makes
    // that 1.5 times as much, 37.5. The wall jump adds 80 without cancelling the fall, so -1
    // becomes 79, and pushes back by 0.2. In the air nothing happens.
    const Case cases[] = {
        {"ground", true, false, false, {2, -3}, {2, 25}, 1},  // the fall is cancelled first
        {"smoke", true, false, true, {0, 0}, {0, 37.5f}, 1},
        {"wall", false, true, false, {0, -1}, {-0.2f, 79}, 1},
        {"air", false, false, false, {0, 0}, {0, 0}, 0},
    };
    load({}, characterJson("[0, 50]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int soundsBefore = sounds.started(sfx("Jump"));
        pc().grounded = c.grounded;
        pc().touchingWall = c.sliding;
        // Sliding takes both a touched wall and a pressed direction, so the two are set together.
        pc().moveX = pc().moveXBounded = c.sliding ? 1.0f : 0.0f;
        pc().smokeEnabled = c.smoke;
        pc().jumpInputTrigger = pc().jumpButtonInputTrigger = true;
        pc().jumpCooldownClock = 0;
        // Gravity is cleared so that the check for -98.1 below proves the jump attempt itself put
        // it back.
        pc().currentGravity = {};
        body().setVelocity(c.velocityBefore);
        pc().PlayerJump();
        // PlayerJump only adds the force; the speed it gives shows after a physics step.
        velocityChangeOfOneStep();
        EXPECT_NEAR(body().velocity().x, c.velocityAfter.x, 1e-3f);
        EXPECT_NEAR(body().velocity().y, c.velocityAfter.y, 1e-2f);
        EXPECT_EQ(sounds.started(sfx("Jump")) - soundsBefore, c.jumpSounds);
        EXPECT_FALSE(pc().jumpButtonInputTrigger) << "every attempt uses up the button's request";
        // The air case expects this too: an attempt that finds nothing to jump from still starts
        // the cooldown.
        EXPECT_FLOAT_EQ(pc().jumpCooldownClock, 0.1f);
        EXPECT_NEAR(pc().currentGravity.y, -98.1f, 1e-3f) << "the plain pull again";
    }
}

TEST_F(PlayerContact, NoJumpIsAttemptedWhileTheCooldownRuns) {
    load({}, characterJson("[0, 50]"));
    pc().grounded = true;
    pc().jumpInputTrigger = pc().jumpButtonInputTrigger = true;
    pc().jumpCooldownClock = 0.01f;
    pc().PlayerJump();
    EXPECT_EQ(velocityChangeOfOneStep(), (Vec2{0, 0}));
    // The request outlives the blocked call, so a press made during the cooldown is not lost.
    EXPECT_TRUE(pc().jumpButtonInputTrigger);
}

TEST_F(PlayerContact, TheAirShapesTheVerticalSpeedAndAWallSlowsTheSlide) {
    struct Case {
        const char* name;
        bool grounded, sliding, held;
        float vyBefore, vyAfter;
    };
    // A slide is capped at -3, so -5 is slowed and -2 is left alone. Falling adds 1.5 times
    // gravity: -1 - 2.943 = -3.943. Rising with jump held loses one step of gravity plus 0.00025
    // times the speed squared: 10 - 1.962 - 0.025 = 8.013. Rising without it, or standing, leaves
    // the speed as it was.
    const Case cases[] = {
        {"sliding fast", false, true, false, -5, -3},
        {"sliding slowly", false, true, false, -2, -2},
        {"falling", false, false, false, -1, -1 - 98.1f * 1.5f * 0.02f},
        {"rising, jump held", false, false, true, 10, 10 - 98.1f * 0.02f - 0.00025f * 100},
        {"rising", false, false, false, 10, 10},
        {"on the ground", true, false, true, -1, -1},
    };
    load({}, characterJson("[0, 50]"));
    for (const Case& c : cases) {
        pc().grounded = c.grounded;
        pc().touchingWall = c.sliding;
        pc().moveX = pc().moveXBounded = c.sliding ? 1.0f : 0.0f;
        pc().jumpInputTrigger = false;
        pc().jumpInputHeldTrigger = c.held;
        body().setVelocity({0, c.vyBefore});
        // No step follows, so the expected speeds are those PlayerJump writes to the body
        // directly.
        pc().PlayerJump();
        EXPECT_NEAR(body().velocity().y, c.vyAfter, 1e-4f) << c.name;
    }
}

TEST_F(PlayerContact, ASmokeJumpSmokesUntilTheCharacterFallsWithTheSmokeTimeUsedUp) {
    load({}, characterJson("[0, 50]"));
    pc().StartSmokeJump();
    EXPECT_TRUE(pc().jumpButtonInputTrigger);
    steps(1);
    EXPECT_FLOAT_EQ(flame(), 40);
    EXPECT_TRUE(pc().smokeEnabled);
    steps(6);  // falling since the first step; the smoke time ran out after five
    EXPECT_FALSE(pc().smokeEnabled);
    EXPECT_FLOAT_EQ(flame(), 0);
}

// ---- korvo down ---------------------------------------------------------------------------------

class PlayerKorvoDown : public PlayerContact {
protected:
    void holdKorvoDown(bool on) {
        if (on) input().pressButton("KorvoDown");
        else input().releaseButton("KorvoDown");
    }
};

TEST_F(PlayerKorvoDown, ABlockUnderfootIsStruckEveryHalfSecondOfHeldInput) {
    load({blockJson("Stone", "[0, -0.5]", "[3, 1]", R"(, "blockHealth": 9)")});
    steps(3);
    holdKorvoDown(true);
    // 20 steps are 0.4 s, short of the half second. The next 10 make 0.6 s and one strike, and 25
    // more make 1.1 s and the second.
    steps(20);
    EXPECT_EQ(strikes("Stone"), 0);
    steps(10);
    EXPECT_EQ(strikes("Stone"), 1);
    EXPECT_EQ(haptics(engine::HapticKind::LightImpact), 1);
    steps(25);
    EXPECT_EQ(strikes("Stone"), 2);
}

TEST_F(PlayerKorvoDown, LettingGoRestartsTheWholeHalfSecond) {
    load({blockJson("Stone", "[0, -0.5]", "[3, 1]", R"(, "blockHealth": 9)")});
    steps(3);
    holdKorvoDown(true);
    steps(20);
    holdKorvoDown(false);
    // The clock restarts in the step that sees the button released, so at least one step must run
    // between letting go and pressing again.
    steps(1);
    EXPECT_FLOAT_EQ(pc().korvoDownClock, 0.5f);
    holdKorvoDown(true);
    // Had the clock kept its first 0.4 s, the strike would come about 5 steps into this hold.
    steps(20);
    EXPECT_EQ(strikes("Stone"), 0);
    steps(10);
    EXPECT_EQ(strikes("Stone"), 1);
}

TEST_F(PlayerKorvoDown, TheClockRunsOncePerTouchingBlockSoTwoBlocksWearItTwiceAsFast) {
    load({blockJson("Left", "[-0.5, -0.5]", "[1, 1]", R"(, "blockHealth": 9)"),
          blockJson("Right", "[0.5, -0.5]", "[1, 1]", R"(, "blockHealth": 9)")});
    steps(3);
    holdKorvoDown(true);
    // Two touching blocks take 0.04 s off the clock in each step, so 0.5 s is gone after 13 steps:
    // none by step 10, one by step 15, two by step 28. The strikes are summed because each expiry
    // hits just one of the blocks, and which one is left open.
    steps(10);
    EXPECT_EQ(strikes("Left") + strikes("Right"), 0);
    steps(5);
    EXPECT_EQ(strikes("Left") + strikes("Right"), 1);
    steps(13);
    EXPECT_EQ(strikes("Left") + strikes("Right"), 2);
}

TEST_F(PlayerKorvoDown, OnlyBlocksBelowTheCharacterAreStruck) {
    // A wall touching the character's side, level with it, runs the clock too
    // but is never struck; the floor gets the strike at once in the same step.
    load({blockJson("Floor", "[0, -0.5]", "[3, 1]", R"(, "blockHealth": 9)"),
          blockJson("Wall", "[0.75, 0.7]", "[1, 1]", R"(, "blockHealth": 9)")});
    steps(3);
    holdKorvoDown(true);
    steps(40);
    EXPECT_EQ(strikes("Wall"), 0);
    // The floor alone would be struck only once in these 0.8 s. Two or more strikes show that the
    // wall runs the clock as well.
    EXPECT_GE(strikes("Floor"), 2);
}

TEST_F(PlayerKorvoDown, AGhostSinksThroughTheBlockInsteadOfStrikingIt) {
    load({blockJson("Stone", "[0, -0.5]", "[3, 1]", R"(, "blockHealth": 9)")});
    steps(3);
    pc().GhostPowerup();
    steps(3);
    const float y = t.entity("Player").position().y;
    ASSERT_NEAR(y, 0.5f, 0.05f) << "a ghost stands on its feet";
    // At 180 the one-way effector lets the ghost rest on the block; at 0 it lets it sink through.
    // Holding the input switches from one to the other.
    EXPECT_FLOAT_EQ(effector().rotationalOffset(), 180);
    holdKorvoDown(true);
    steps(30);
    EXPECT_FLOAT_EQ(effector().rotationalOffset(), 0);
    EXPECT_EQ(strikes("Stone"), 0);
    // The clock stays run out here, whereas a strike would have started it again.
    EXPECT_LE(pc().korvoDownClock, 0);
    steps(10);
    EXPECT_LT(t.entity("Player").position().y, y - 0.2f);
}

TEST_F(PlayerKorvoDown, WithoutKorvoDownTheFeetStandOnBlocksAgain) {
    load({kFloor});
    steps(3);
    // The offset is set to the sinking value by hand, with no input held, so the next step itself
    // must turn it back to 180.
    effector().setRotationalOffset(0);
    steps(1);
    EXPECT_FLOAT_EQ(effector().rotationalOffset(), 180);
}

}  // namespace
