// The jetpack's thrust, hover and end, the shield's uses, time and grace, the
// coin magnet, the ghost's look, end and pass through blocks, and lifting a
// ghost out of resting blocks.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/Renderer.hpp"
#include "player/FloatUpThroughBlock.hpp"
#include "player/PlayerFixture.hpp"
#include "player/ScreenWrap.hpp"

using engine::Vec2;
using player_test::blockJson;
using player_test::characterJson;
using player_test::PlayerFixture;
using player_test::powerupSfx;
using MT = PlayerController::MovementType;

namespace {

// Runs the character's powerups through the fixture in two ways: direct calls such as Jetpack() or
// Shield() check a single transition, while steps() advances physics by 0.02 s at a time so the
// clocks run down by themselves. Tests write the controller's clocks and durations first, then
// read back velocity, look, sounds and haptics. Height 50 leaves the character room to move
// without landing. The floating-up tests at the end load a scene of their own and measure the lift
// on a separate body.
class PlayerPowerup : public PlayerFixture {
protected:
    void SetUp() override { load({}, characterJson("[0, 50]")); }
    float flame() { return pc().jetpack_PART->emissionRate(); }
    float lookAlpha() { return t.component<engine::Renderer>("Player/Model").color.a; }
    // Relies on the order of the character's colliders: index 0 is the one a ghost switches off,
    // index 1 the feet, which stay on.
    engine::BoxCollider& solidCollider() { return *t.entity("Player").getAll<engine::BoxCollider>()[0]; }
};

// ---- jetpack -------------------------------------------------------------------------------

TEST_F(PlayerPowerup, AJetpackStartsWithABoostAndRestartsItsThrustTimeWhenPickedUpAgain) {
    pc().JetpackStart();
    EXPECT_EQ(pc().movementType, MT::jetpack);
    EXPECT_FLOAT_EQ(pc().jetpackDurationClock, 5);
    EXPECT_NEAR(velocityChangeOfOneStep().y, 4000 * 0.02f, 1e-2f);
    EXPECT_EQ(haptics(engine::HapticKind::Success), 1);
    EXPECT_EQ(sounds.started(powerupSfx("Jetpack_Initiate")), 1);
    // A used-up clock makes the renewal visible: the pickup sets the time back to 5 and does not
    // add to it, which would give 6.
    pc().jetpackDurationClock = 1;
    pc().JetpackStart();
    EXPECT_FLOAT_EQ(pc().jetpackDurationClock, 5);
}

// One jetpack step: the speed cap, the flame and the end follow the thrust
// time left (negative once it is used up: the hover).
TEST_F(PlayerPowerup, TheJetpackCapsTheClimbHoversWhenItsTimeIsUsedUpThenEnds) {
    struct Case {
        const char* name;
        float clock;
        bool grounded, held;
        float vyBefore, vyAfter;
        MT movement;
        float flame;
    };
    // Down to clock 0 the climb is capped at 50 and the flame is 60. Over the next second both
    // fall in a straight line, to 0 and 10: at -0.5 the cap is 50 * 0.5 = 25 and the flame 60 - 50
    // * 0.5 = 35. The clock is read before the step is taken off it, as -0.52 would give a cap of
    // 24. Being on the ground ends the jetpack once the time is used up, but not at clock 3.
    const Case cases[] = {
        {"thrust, too fast", 3, false, true, 80, 50, MT::jetpack, 60},
        {"thrust, slower than the cap", 3, false, true, 20, 20, MT::jetpack, 60},
        {"thrust on the ground", 3, true, true, 0, 0, MT::jetpack, 60},
        {"half-way through the hover", -0.5f, false, true, 80, 25, MT::jetpack, 35},
        {"after the hover, before the end", -1.05f, false, true, 5, 0, MT::jetpack, 10},
        {"past the end", -1.2f, false, true, 5, 5, MT::standard, 0},
        {"landed with the time used up", 0, true, true, 0, 0, MT::standard, 0},
        {"hovering without thrust", -0.5f, false, false, 80, 80, MT::jetpack, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc().movementType = MT::jetpack;
        pc().jetpackDurationClock = c.clock;
        pc().grounded = c.grounded;
        pc().jumpInputHeldTrigger = c.held;
        body().setVelocity({0, c.vyBefore});
        // Called directly, so no physics step runs between setting and reading the velocity, and a
        // changed value comes from the cap alone.
        pc().Jetpack();
        EXPECT_NEAR(body().velocity().y, c.vyAfter, 1e-4f);
        EXPECT_EQ(pc().movementType, c.movement);
        EXPECT_NEAR(flame(), c.flame, 1e-4f);
        float clockAfter = c.clock;                           // the time runs only while thrusting
        if (c.movement == MT::standard) clockAfter = 5;       // ready for the next jetpack
        else if (c.held) clockAfter = c.clock - 0.02f;
        EXPECT_NEAR(pc().jetpackDurationClock, clockAfter, 1e-6f);
    }
}

TEST_F(PlayerPowerup, HeldThrustLastsFiveSecondsThenAHoverAndAJetpackNeverThrustNeverEnds) {
    // The climb also matters for the end: touching the ground with the time used up would finish
    // the jetpack before its hover is over.
    pc().jetpackForce = 200;  // enough to climb against the jetpack's gravity
    pc().JetpackStart();
    // 500 steps are 10 s, twice the thrust time, so a clock that ran without thrust would have
    // ended the jetpack by now.
    steps(500);
    EXPECT_EQ(pc().movementType, MT::jetpack) << "no thrust, no time used";
    EXPECT_FLOAT_EQ(pc().jetpackDurationClock, 5);

    pc().jumpInputHeldTrigger = true;
    // 250 steps of 0.02 s use up exactly the 5 s. The clock is compared with a tolerance because
    // that many subtractions gather rounding error.
    steps(250);
    EXPECT_EQ(pc().movementType, MT::jetpack);
    EXPECT_NEAR(pc().jetpackDurationClock, 0, 1e-3f);
    steps(54);  // 1.08 s past the thrust time
    EXPECT_EQ(pc().movementType, MT::jetpack);
    // Three more steps reach 1.14 s, so the end is pinned between 1.08 and 1.14 s after the thrust
    // time.
    steps(3);
    EXPECT_EQ(pc().movementType, MT::standard);
}

TEST_F(PlayerPowerup, LettingGoOfTheThrustPlaysTheReleaseAndPressingAgainRestartsTheThrustSound) {
    pc().JetpackStart();
    // Sounds follow changes of the held state, not the state itself: the first and last entries
    // start the thrust, the first false plays the release, and the repeated values add nothing.
    // That gives two starts and one release.
    for (bool held : {true, true, false, false, true}) {
        pc().jumpInputHeldTrigger = held;
        pc().Jetpack();
    }
    EXPECT_EQ(sounds.started(powerupSfx("Jetpack_Thrust")), 2);
    EXPECT_EQ(sounds.started(powerupSfx("Jetpack_Release")), 1);
    EXPECT_GE(sounds.stopped(powerupSfx("Jetpack_Thrust")), 1);

    pc().JetpackStart();  // a new jetpack while thrusting stops the thrust sound...
    // The held flag is still true from the loop's last entry, so this call has to treat it as a
    // fresh press.
    pc().Jetpack();
    EXPECT_EQ(sounds.started(powerupSfx("Jetpack_Thrust")), 3) << "...and the held thrust starts it again";
}

// ---- shield --------------------------------------------------------------------------------

TEST_F(PlayerPowerup, AShieldAbsorbsItsUsesAndAtLeastOneHit) {
    struct Case {
        int uses;
        int hitsAbsorbed;
    };
    // Zero uses still absorb one hit, the same as one use; from there on the count matches the
    // uses.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
    load({R"({ "name": "Lava", "tag": "lava" })"}, characterJson("[0, 50]"));
    for (const Case& c : cases) {
        pc().shieldUses = c.uses;
        pc().Shield();
        int hits = 0;
        // The limit of 10 ends the loop if a shield never gives out, so the case fails instead of
        // hanging.
        while (pc().shielded && hits < 10) {
            // Only the lava entity is filled in, so the handler has to manage without the two null
            // members on this path.
            pc().onOverlapEnter({nullptr, nullptr, &t.entity("Lava")});
            ++hits;
        }
        EXPECT_EQ(hits, c.hitsAbsorbed) << c.uses << " uses";
        EXPECT_FALSE(pc().playerIsDead);
        EXPECT_FLOAT_EQ(pc().triggeredShieldCooldownClock, 0.25f) << "the grace starts";
    }
}

TEST_F(PlayerPowerup, TheShieldRunsOutWithItsSoundAndAHitEndsItWithAnImpact) {
    pc().shieldDuration = 0.1f;
    pc().Shield();
    EXPECT_EQ(haptics(engine::HapticKind::Success), 1);
    steps(1);
    EXPECT_TRUE(t.component<engine::Animator>("Player/Bubble").getBool("shieldOn"));
    // Six steps in all make 0.12 s, one more than the 0.1 s duration needs, so rounding in the
    // clock cannot decide the result.
    steps(5);
    EXPECT_FALSE(pc().shielded);
    EXPECT_FALSE(t.component<engine::Animator>("Player/Bubble").getBool("shieldOn"));
    EXPECT_EQ(sounds.started(powerupSfx("Shield Stop")), 1);
    EXPECT_EQ(sounds.stopped(powerupSfx("Shield")), 1) << "stopped at the end";

    pc().Shield();
    pc().ShieldEnd(true);
    EXPECT_FALSE(pc().shielded);
    EXPECT_EQ(sounds.started(powerupSfx("Shield Impact")), 1);
    EXPECT_EQ(haptics(engine::HapticKind::MediumImpact), 1);
    EXPECT_FLOAT_EQ(pc().triggeredShieldCooldownClock, 0.25f);
    // These 0.2 s go past the moment the second shield would have run out, showing that a shield
    // ended by a hit does not end again later.
    steps(10);
    EXPECT_EQ(sounds.stopped(powerupSfx("Shield")), 2) << "by the new shield only: a hit leaves the sound running";
}

// ---- coin magnet ---------------------------------------------------------------------------

TEST_F(PlayerPowerup, TheMagnetRunsForItsTimeFromTheNextStepAndStopsOnce) {
    engine::Entity& effect = *pc().magnet_PART;
    steps(5);
    EXPECT_EQ(sounds.started(powerupSfx("Magnet Stop")), 0) << "nothing stops at the start of a level";
    // 0.11 s is five and a half steps: still on after the fifth (0.10 s), off after the sixth
    // (0.12 s), with half a step of margin against rounding.
    pc().coinMagDuration = 0.11f;
    pc().CoinMagPowerup();
    EXPECT_FALSE(pc().coinMagActive) << "switched on by the next step";
    steps(1);
    EXPECT_TRUE(pc().coinMagActive);
    EXPECT_TRUE(effect.activeSelf());
    steps(4);
    EXPECT_TRUE(pc().coinMagActive);
    steps(1);
    EXPECT_FALSE(pc().coinMagActive);
    EXPECT_FALSE(effect.activeSelf());
    // Idle steps after the end would expose a stop that repeats while the clock stays run out.
    steps(20);
    EXPECT_EQ(sounds.started(powerupSfx("Magnet Stop")), 1);
    EXPECT_EQ(sounds.stopped(powerupSfx("Magnet")), 1);
}

// ---- ghost ----------------------------------------------------------------------------------

TEST_F(PlayerPowerup, AGhostPassesThroughBlocksAndWrapsAroundTheSides) {
    // Added switched off, so finding it enabled later proves that the ghost turned it on.
    t.entity("Player").add<ScreenWrap>().setEnabled(false);
    pc().GhostPowerup();
    EXPECT_TRUE(pc().ghostActive);
    EXPECT_TRUE(pc().disableBlockBreak);
    EXPECT_FLOAT_EQ(pc().ghostClock, 15);
    EXPECT_FALSE(solidCollider().enabled());
    EXPECT_TRUE(t.entity("Player").getAll<engine::BoxCollider>()[1]->enabled()) << "the feet still stand";
    EXPECT_TRUE(t.entity("Player").get<ScreenWrap>()->enabled());
    EXPECT_FLOAT_EQ(lookAlpha(), 0.4f);
    EXPECT_EQ(sounds.started(powerupSfx("Ghost")), 1);
}

TEST_F(PlayerPowerup, TheGhostBlinksThroughItsLastThreeSeconds) {
    struct Case {
        float clockAfterStep;
        bool ghostLook;
    };
    const Case cases[] = {{2.8f, false}, {2.3f, true}, {1.8f, false}, {1.2f, true},
                          {0.9f, false}, {0.6f, true}, {0.3f, false}, {0.1f, true}};
    pc().GhostPowerup();
    for (const Case& c : cases) {
        // The step takes 0.02 off the clock before it picks the look, so 2.82 is set to test 2.8.
        pc().ghostClock = c.clockAfterStep + 0.02f;
        steps(1);
        EXPECT_FLOAT_EQ(lookAlpha(), c.ghostLook ? 0.4f : 1) << "ghost clock " << c.clockAfterStep;
    }
    // The last case left the ghost look on, and a step outside the blinking time has to keep it.
    pc().ghostClock = 5;
    steps(1);
    EXPECT_FLOAT_EQ(lookAlpha(), 0.4f) << "before the last three seconds nothing changes";
}

TEST_F(PlayerPowerup, AGhostEndsWithHalfASecondOfProtection) {
    t.entity("Player").add<ScreenWrap>();
    pc().ghostDuration = 0.05f;
    pc().GhostPowerup();
    // 0.05 s is two and a half steps, so the ghost ends in the third.
    steps(3);
    EXPECT_FALSE(pc().ghostActive);
    EXPECT_TRUE(pc().invincibleCheat);
    EXPECT_FALSE(pc().disableBlockBreak);
    EXPECT_TRUE(solidCollider().enabled());
    EXPECT_FALSE(t.entity("Player").get<ScreenWrap>()->enabled());
    EXPECT_FLOAT_EQ(lookAlpha(), 1);
    EXPECT_EQ(sounds.started(powerupSfx("Ghost Stop")), 1);
    EXPECT_EQ(sounds.stopped(powerupSfx("Ghost")), 1);

    pc().Death("Lava");
    EXPECT_FALSE(pc().playerIsDead) << "protected";
    // Frames are 1/60 s here: 27 make 0.45 s and the next 6 bring it to 0.55 s, on either side of
    // the half second.
    t.frames(27);  // 0.45 s
    EXPECT_TRUE(pc().invincibleCheat);
    t.frames(6);
    EXPECT_FALSE(pc().invincibleCheat);
}

TEST_F(PlayerPowerup, ALevelThatForbidsBreakingKeepsItForbiddenAfterTheGhost) {
    load({R"({ "name": "LevelManager", "tag": "LevelManager", "components": [
                 { "type": "ActiveMutators", "disableBlockBreak": true } ] })"},
         characterJson("[0, 50]"));
    // Shorter than one step, so the ghost is over quickly. Its end has to return to the level's
    // setting, not simply to false.
    pc().ghostDuration = 0.01f;
    pc().GhostPowerup();
    steps(2);
    EXPECT_FALSE(pc().ghostActive);
    EXPECT_TRUE(pc().disableBlockBreak);
}

TEST_F(PlayerPowerup, ANewGhostInTheLastSecondsRenewsTheTimeAndTheLook) {
    pc().GhostPowerup();
    pc().ghostClock = 2.3f;
    steps(1);
    ASSERT_FLOAT_EQ(lookAlpha(), 0.4f);
    // Leaves the character in the normal-looking part of a blink. The new ghost must set the look
    // itself, since steps with more than three seconds left do not touch it.
    pc().ghostClock = 1.8f;
    steps(1);
    ASSERT_FLOAT_EQ(lookAlpha(), 1);
    pc().GhostPowerup();
    EXPECT_FLOAT_EQ(lookAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(pc().ghostClock, 15);
}

// ---- floating up out of blocks ------------------------------------------------------------

class PlayerFloatUp : public PlayerFixture {
protected:
    // A ghost's body with only the lifting sensor, inside two blocks.
    void SetUp() override {
        // Left and Right both overlap the sensor at the origin, while Falling waits at x = 5 for
        // the moving case. With gravity scale 0 and no solid collider on the ghost, its vertical
        // speed changes through the lift alone.
        load({blockJson("Left", "[-0.3, 0]"), blockJson("Right", "[0.3, 0]"),
              blockJson("Falling", "[5, 0]", "[1, 1]", "", "kinematic"),
              R"({ "name": "Ghost", "position": [0, 0], "components": [
                     { "type": "Body", "kind": "dynamic", "mass": 1, "gravityScale": 0 } ],
                   "children": [ { "name": "Lift", "components": [
                     { "type": "BoxCollider", "size": [0.5, 0.5], "sensor": true },
                     { "type": "FloatUpThroughBlock" } ] } ] })"});
        steps(3);
    }
    engine::Body& ghost() { return t.component<engine::Body>("Ghost"); }
    // Returns the change, not the speed itself, because the lift adds up from step to step.
    float riseOfOneStep() {
        const float before = ghost().velocity().y;
        steps(1);
        return ghost().velocity().y - before;
    }
};

TEST_F(PlayerFloatUp, RestingBlocksLiftTheGhostOncePerStepHoweverManyOverlap) {
    // An acceleration of 50 over 0.02 s adds 1; counting both blocks would add 2.
    EXPECT_NEAR(riseOfOneStep(), 50 * 0.02f, 1e-4f);
    EXPECT_NEAR(riseOfOneStep(), 50 * 0.02f, 1e-4f);
}

TEST_F(PlayerFloatUp, AMovingBlockDoesNotLift) {
    t.entity("Ghost").setPosition({5, 0, 0});
    ghost().setVelocity({0, 0});
    t.component<engine::Body>("Falling").setVelocity({0, -1});
    steps(2);  // the lift of the resting blocks is spent
    // Cleared again because leftover lift may have acted during those two steps. The block has
    // sunk only about 0.04 by now, so it still overlaps the sensor and a rise of zero is down to
    // its motion.
    ghost().setVelocity({0, 0});
    EXPECT_NEAR(riseOfOneStep(), 0, 1e-4f);
}

}  // namespace
