// Death by lava, spikes and crushing, each with and without a shield or the
// grace after one; the death sequence and the continue screen; the revival.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Renderer.hpp"
#include "player/PlayerDieTrigger.hpp"
#include "player/PlayerFixture.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"
#include "world/block.hpp"

using engine::Vec2;
using player_test::blockJson;
using player_test::characterJson;
using player_test::PlayerFixture;
using player_test::powerupSfx;
using player_test::sfx;
using Korvo::GameManager;
using MT = PlayerController::MovementType;

namespace {

// The lava has a tag but no collider, so physics can't report it. It acts on the character only
// when a test passes it to a hook.
const std::string kLava = R"({ "name": "Lava", "tag": "lava", "position": [0, -30] })";
// A spike block far below; its spikes are a sensor on a child.
const std::string kSpikeBlock = R"({ "name": "SpikeBlock", "tag": "block", "position": [10, -30],
    "components": [ { "type": "Body", "kind": "static" }, { "type": "BoxCollider" }, { "type": "block" } ],
    "children": [ { "name": "Spikes", "tag": "spikes", "position": [0, 0.6], "components": [
        { "type": "BoxCollider", "size": [1, 0.2], "sensor": true } ] } ] })";
// Carries no block component, so code that looks for a block on whatever presses the character
// finds none here.
const std::string kSpring = R"({ "name": "Spring", "tag": "spring", "position": [-10, -30] })";
const std::string kContinueScreen = R"({ "name": "GameOver", "tag": "Purgatory", "components": [
    { "type": "Korvo_UI_Purgatory", "respawnTime": 1000 } ] })";

// The hazards stand far from the character, and the helpers call the overlap hooks directly. A
// test thus decides which contact happens and when, and steps in between add none of their own
// with these hazards.
class PlayerLife : public PlayerFixture {
protected:
    // Tests that run a table of cases call this again to give each case a newly loaded scene. The
    // sound log outlives the reload, which is why they also call sounds.forget(), and the static
    // state reset by the fixture's constructor is not reset a second time.
    void SetUp() override {
        load({kLava, kSpikeBlock, kSpring, blockJson("Crusher", "[20, -30]"),
              blockJson("SafeBlock", "[22, -30]", "[1, 1]", R"(, "isSafe": true)"), kContinueScreen});
    }
    void touch(const std::string& path) { pc().onOverlapEnter({nullptr, nullptr, &t.entity(path)}); }
    void touchSpikes() {
        // The contact names the child that carries the spikes, while the block that has to break
        // is its parent.
        engine::Entity& spikes = t.entity("SpikeBlock/Spikes");
        pc().onOverlapEnter({nullptr, spikes.get<engine::BoxCollider>(), &spikes});
    }
    // Goes through the sensor above the character, not through his controller. It is the hook for
    // a lasting contact, so calling it twice stands for a block that stays on him.
    void pressedBy(const std::string& path) {
        t.component<PlayerDieTrigger>("Player/CrushCheck").onOverlapStay({nullptr, nullptr, &t.entity(path)});
    }
    bool alive(const std::string& path) { return t.scene().find(path) != nullptr; }
    void expectDiedBy(const char* trigger) {
        EXPECT_TRUE(pc().playerIsDead);
        EXPECT_TRUE(modelAnimator().getBool("Dead"));
        EXPECT_TRUE(modelAnimator().isTriggerSet(trigger));
        EXPECT_TRUE(overlay().isTriggerSet("Death"));
        // A death slows the game to a fifth of its speed, which the timed tests below have to
        // allow for.
        EXPECT_FLOAT_EQ(t.time().timeScale, 0.2f);
    }
    Korvo::UI::Korvo_UI_Purgatory& continueScreen() { return t.component<Korvo::UI::Korvo_UI_Purgatory>("GameOver"); }
};

// ---- lava -----------------------------------------------------------------------------------

TEST_F(PlayerLife, LavaKillsUnlessAShieldOrItsGraceThrowsTheCharacterUp) {
    struct Case {
        const char* name;
        bool shielded;
        float grace;
        bool protectedAfterRevival;
        int usesBefore;
        bool dies;
        bool shieldedAfter;
        int usesAfter;
    };
    // A clock below 0 means that no grace is running. A shield breaks when the hit brings its uses
    // to 0, so 2 uses become 1 and it stays. A hit within the grace is counted too, from 0 to -1.
    // After a revival the count falls in the same way, but the shield stays even at -4.
    const Case cases[] = {
        {"unprotected", false, -0.01f, false, 0, true, false, 0},
        {"shield of one use", true, -0.01f, false, 1, false, false, 0},
        {"shield of two uses", true, -0.01f, false, 2, false, true, 1},
        {"grace after a shield", false, 0.1f, false, 0, false, false, -1},
        {"after a revival", true, -0.01f, true, 1, false, true, 0},
        {"after a revival, uses spent", true, -0.01f, true, -3, false, true, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        sounds.forget();
        pc().shielded = c.shielded;
        pc().triggeredShieldCooldownClock = c.grace;
        pc().invinsible = c.protectedAfterRevival;
        pc().shieldRemainingUses = c.usesBefore;
        touch("Lava");
        EXPECT_EQ(pc().playerIsDead, c.dies);
        EXPECT_EQ(sounds.started(sfx("Lava body hit")) > 0, c.dies);
        if (c.dies) {
            expectDiedBy("Lava_Death");
            // A dead character's body is static, so there is no throw to measure.
            continue;
        }
        EXPECT_EQ(pc().shielded, c.shieldedAfter);
        EXPECT_EQ(pc().shieldRemainingUses, c.usesAfter);
        // A force of 1250 on a mass of 1 for one step of 0.02 s changes the velocity by 25 units
        // per second.
        EXPECT_NEAR(velocityChangeOfOneStep().y, 1250 * 0.02f, 1e-2f) << "thrown up";
    }
}

// The shield's single use is spent on the first touch, which starts a grace of 0.25 s. Five steps
// use up 0.1 s of it, and the second touch sets it back to the full 0.25 s.
TEST_F(PlayerLife, LavaTouchedAgainWithinTheGraceThrowsUpAgainButAfterItKills) {
    pc().shieldUses = 1;
    pc().Shield();
    touch("Lava");
    EXPECT_FALSE(pc().shielded);
    EXPECT_EQ(sounds.started(powerupSfx("Shield Impact")), 1);
    steps(5);
    touch("Lava");
    EXPECT_FALSE(pc().playerIsDead);
    EXPECT_EQ(pc().shieldRemainingUses, -1);
    EXPECT_FLOAT_EQ(pc().triggeredShieldCooldownClock, 0.25f) << "the grace starts over";
    // 13 steps are 0.26 s, just more than the renewed grace, so this touch finds no protection
    // left.
    steps(13);
    touch("Lava");
    EXPECT_TRUE(pc().playerIsDead);
}

TEST_F(PlayerLife, AfterARevivalLavaSpendsUsesButOnlyTheFirstTouchAfterTheProtectionEndsTheShield) {
    pc().shieldUses = 1;
    // Shortened so that a few steps are enough to outlast the protection.
    pc().invinsibleTime = 0.1f;
    pc().Death("Block");
    pc().Restore();
    // The revival gives a shield of one use, and three touches take the count from 1 to -2. The
    // protection keeps the shield from breaking when the count passes 0.
    for (int i = 0; i < 3; ++i) touch("Lava");
    EXPECT_TRUE(pc().shielded);
    EXPECT_EQ(pc().shieldRemainingUses, -2);
    // Six steps are 0.12 s, longer than the 0.1 s of protection. The next touch finds a count that
    // is already spent and breaks the shield, but the shield still takes that hit.
    steps(6);
    ASSERT_FALSE(pc().invinsible);
    touch("Lava");
    EXPECT_FALSE(pc().shielded);
    EXPECT_FALSE(pc().playerIsDead);
}

// Revived where the lava covers him and standing still in it, the character
// has no new touch of the lava: lying in it must count.
TEST_F(PlayerLife, ARevivedCharacterLeftInTheLavaDiesOnceItsProtectionAndShieldAreGone) {
    // Replaces the scene of SetUp() with lava that has a real sensor. It reaches from y -10 to
    // 310, so the revival five units higher still ends inside it and the character does not leave
    // it. The floor's top lies at y 0, where he stands.
    load({R"({ "name": "Lava", "tag": "lava", "position": [0, 150], "scale": [20, 320],
               "components": [ { "type": "BoxCollider", "sensor": true } ] })",
          blockJson("Floor", "[0, -0.5]", "[20, 1]"), kContinueScreen});
    steps(3);
    ASSERT_TRUE(pc().playerIsDead);
    pc().Restore();
    pc().movementType = MT::standard;  // no jetpack: he drops back and stands in the lava
    steps(50 * 4);
    EXPECT_FALSE(pc().playerIsDead) << "protected for five seconds";
    EXPECT_TRUE(pc().shielded);
    // Six seconds in all: the protection ends after five, the next contact breaks the shield, and
    // the grace of 0.25 s runs out well before the end.
    steps(50 * 2);
    EXPECT_TRUE(pc().playerIsDead) << "the protection ran out, the shield broke, the grace ran out";
    // The count runs one behind the deaths: it is 0 after the first and 1 after this second one.
    EXPECT_EQ(pc().deaths, 1);
    EXPECT_EQ(sounds.started(powerupSfx("Shield Impact")), 1);
}

// ---- spikes ---------------------------------------------------------------------------------

TEST_F(PlayerLife, SpikesKillUnlessProtectedAndThenTheSpikeBlockBreaks) {
    struct Case {
        const char* name;
        bool shielded, ghost;
        float grace;
        bool dies;
        int usesAfter;
        bool shieldImpact;
    };
    // Being a ghost protects from spikes without a shield, but the hit is still counted, from 0 to
    // -1, and sounds like a shield being struck. Any protected hit breaks the spike block,
    // whichever protection took it.
    const Case cases[] = {
        {"unprotected", false, false, -0.01f, true, 0, false},
        {"shield of one use", true, false, -0.01f, false, 0, true},
        {"ghost without a shield", false, true, -0.01f, false, -1, true},
        {"grace after a shield", false, false, 0.1f, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        sounds.forget();
        pc().shielded = c.shielded;
        pc().ghostActive = c.ghost;
        pc().triggeredShieldCooldownClock = c.grace;
        // One use for the shielded case, so that a single hit ends the shield; the other cases
        // start from 0.
        pc().shieldRemainingUses = c.shielded ? 1 : 0;
        touchSpikes();
        EXPECT_EQ(pc().playerIsDead, c.dies);
        if (c.dies) {
            expectDiedBy("Block_Death");
            EXPECT_EQ(sounds.started(sfx("Spike Death")), 1);
            EXPECT_TRUE(alive("SpikeBlock"));
            continue;
        }
        EXPECT_FALSE(alive("SpikeBlock")) << "broken by the character";
        EXPECT_EQ(pc().shieldRemainingUses, c.usesAfter);
        EXPECT_EQ(sounds.started(powerupSfx("Shield Impact")) > 0, c.shieldImpact);
        EXPECT_FALSE(pc().shielded);
    }
}

// ---- crushing -------------------------------------------------------------------------------

TEST_F(PlayerLife, ABlockCrushesTheCharacterOnlyWhileItStandsStill) {
    struct Case {
        const char* name;
        const char* presser;
        bool grounded;
        float vy;
        bool ghost;
        bool dies;
    };
    // A crush needs the character on the ground with no vertical speed, and neither a safe block
    // nor a ghost. An upward speed of 0.5 is enough to be spared. The spring kills as well, since
    // it has no block component that could mark it as safe.
    const Case cases[] = {
        {"standing", "Crusher", true, 0, false, true},
        {"jumping", "Crusher", true, 0.5f, false, false},
        {"in the air", "Crusher", false, 0, false, false},
        {"a safe block", "SafeBlock", true, 0, false, false},
        {"ghosting", "Crusher", true, 0, true, false},
        {"a spring, which is no block", "Spring", true, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        sounds.forget();
        pc().grounded = c.grounded;
        pc().ghostActive = c.ghost;
        pc().triggeredShieldCooldownClock = -0.01f;  // no grace
        body().setVelocity({0, c.vy});
        pressedBy(c.presser);
        EXPECT_EQ(pc().playerIsDead, c.dies);
        EXPECT_EQ(sounds.started(sfx("Stone Crush")), c.dies ? 1 : 0);
        if (c.dies) expectDiedBy("Block_Death");
    }
}

// The shield pays one use for a crush whether or not something breaks. Breaking the block is a
// separate step, which needs a block component on the presser and disableBlockBreak to be off.
TEST_F(PlayerLife, AShieldTakesTheCrushAndBreaksTheBlockUnlessBreakingIsOff) {
    struct Case {
        const char* name;
        const char* presser;
        int uses;
        bool breakingOff;
        bool blockBreaks;
        bool shieldedAfter;
    };
    const Case cases[] = {
        {"last use", "Crusher", 1, false, true, false},
        {"uses left", "Crusher", 2, false, true, true},
        {"breaking off", "Crusher", 1, true, false, false},
        {"a spring has no block to break", "Spring", 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        sounds.forget();
        // Without ground under him the press would not count as a crush, and no use would be
        // spent.
        pc().grounded = true;
        pc().shieldUses = c.uses;
        pc().Shield();
        pc().disableBlockBreak = c.breakingOff;
        pressedBy(c.presser);
        EXPECT_FALSE(pc().playerIsDead);
        EXPECT_EQ(alive(c.presser), !c.blockBreaks);
        EXPECT_EQ(pc().shieldRemainingUses, c.uses - 1);
        EXPECT_EQ(pc().shielded, c.shieldedAfter);
        // Unlike with lava and spikes, a crush taken by the shield does not play the impact sound.
        EXPECT_EQ(sounds.started(powerupSfx("Shield Impact")), 0) << "the shield goes quietly";
        if (!c.shieldedAfter) {
            // The grace begins when the shield ends. With a use left the shield itself goes on
            // protecting, so that case is not checked.
            EXPECT_FLOAT_EQ(pc().triggeredShieldCooldownClock, 0.25f);
        }
    }
}

TEST_F(PlayerLife, TheGraceAfterACrushedShieldRunsOutAndThenBlocksKill) {
    pc().grounded = true;
    pc().Shield();
    t.component<block>("Crusher").isSafe = false;
    pc().disableBlockBreak = true;  // the block stays on the character
    pressedBy("Crusher");
    ASSERT_FALSE(pc().shielded);
    // The same block presses again, as it would in the next step. The shield is gone, so the grace
    // alone saves the character.
    pressedBy("Crusher");
    EXPECT_FALSE(pc().playerIsDead) << "within the grace";
    pc().setEnabled(false);  // only the clock, not the fall
    // The clock is set past its end instead of being run down by steps, so the character is still
    // grounded and at rest when the last press comes.
    pc().triggeredShieldCooldownClock = -0.01f;
    pc().setEnabled(true);
    pressedBy("Crusher");
    EXPECT_TRUE(pc().playerIsDead);
}

// ---- the death ------------------------------------------------------------------------------

TEST_F(PlayerLife, ADeathFreezesTheCharacterAndSilencesItsPowerups) {
    // The three powerups are started for their lasting sounds, which the death has to stop. The
    // jetpack's thrust sounds only with the jump held, hence the latch and the direct call of
    // Jetpack().
    pc().CoinMagPowerup();
    pc().GhostPowerup();
    pc().JetpackStart();
    pc().jumpInputHeldTrigger = true;
    pc().Jetpack();
    pc().ghostActive = false;  // a ghost would not die here
    // A leftover trigger from an earlier revival: the death has to clear it, or the overlay could
    // play both animations.
    overlay().setTrigger("Life");
    pc().Death("Block");

    EXPECT_EQ(pc().deaths, 0);
    EXPECT_TRUE(body().isStatic());
    for (engine::BoxCollider* c : t.entity("Player").getAll<engine::BoxCollider>()) EXPECT_FALSE(c->enabled());
    for (const char* sensor : {"Player/GroundCheck", "Player/WallCheck", "Player/CrushCheck"})
        EXPECT_FALSE(t.component<engine::BoxCollider>(sensor).enabled()) << sensor;
    EXPECT_FALSE(t.entity("Player").get<engine::Renderer>()->enabled());
    EXPECT_FALSE(overlay().isTriggerSet("Life"));
    EXPECT_EQ(sounds.started(sfx("Death")), 1);
    EXPECT_EQ(haptics(engine::HapticKind::Failure), 1);
    for (const char* held : {"Ghost", "Magnet", "Jetpack_Thrust"})
        EXPECT_GE(sounds.stopped(powerupSfx(held)), 1) << held;
    EXPECT_EQ(pc().movementType, MT::jetpack) << "the revival restarts it anyway";
}

// The second request does not count as another death and is treated like a hit on a shield, with
// the impact sound, the medium haptic and a new grace. This is why other tests can take a missing
// impact sound as proof that Death() was requested once.
TEST_F(PlayerLife, ADeathRequestWhileDeadOrJustAfterAGhostIsAbsorbed) {
    pc().Death("Lava");
    pc().Death("Lava");
    EXPECT_EQ(pc().deaths, 0);
    EXPECT_EQ(sounds.started(powerupSfx("Shield Impact")), 1);
    EXPECT_EQ(haptics(engine::HapticKind::MediumImpact), 1);
    EXPECT_FLOAT_EQ(pc().triggeredShieldCooldownClock, 0.25f);
}

// The delay is 0.2 s of game time, which at a fifth of the speed is one real second. At 60 frames
// a second, 55 frames are 0.92 s and too early, while 62 frames are 1.03 s and enough.
TEST_F(PlayerLife, TheContinueScreenOpensOneRealSecondAfterTheDeath) {
    pc().Death("Spikes");
    t.frames(55);  // 0.18 game seconds at a fifth of the speed
    EXPECT_FALSE(continueScreen().gameIsPaused);
    t.frames(7);
    EXPECT_TRUE(continueScreen().gameIsPaused);
    EXPECT_EQ(t.time().timeScale, 0);
}

TEST_F(PlayerLife, TheRunsResultIsPassedOnATenthOfASecondAfterTheRevival) {
    GameManager::score = 42;
    GameManager::coins = 7;
    pc().Death("Lava");
    t.frames(62);
    ASSERT_TRUE(continueScreen().gameIsPaused);
    // Half a real second on the continue screen, where the time scale is 0, so the delay of the
    // result does not advance.
    t.frames(30);
    EXPECT_EQ(GameManager::lastScore, 0) << "game time stands still on the continue screen";
    continueScreen().RespawnByAd();
    // Four frames at normal speed are about 0.067 s, eight are 0.133 s, so the tenth of a second
    // falls between the two checks.
    t.frames(4);
    EXPECT_EQ(GameManager::lastScore, 0);
    t.frames(4);
    EXPECT_EQ(GameManager::lastScore, 42);
    EXPECT_EQ(GameManager::lastCoins, 7);
    EXPECT_EQ(Korvo::UI::Korvo_UI_Manager::newCoins, 7);
}

TEST_F(PlayerLife, TheContinuePriceRisesWithEachDeathOfTheRun) {
    // The price is 50 for the first death, grows by 50 with each further one and stops at 200, so
    // the fifth costs as much as the fourth.
    const int prices[] = {50, 100, 150, 200, 200};
    for (int price : prices) {
        pc().Death("Lava");
        t.frames(62);
        ASSERT_TRUE(continueScreen().gameIsPaused);
        EXPECT_EQ(continueScreen().respawnCost, price) << "death " << pc().deaths + 1;
        continueScreen().RespawnByAd();
        // The revival leaves the character shielded. Shield and grace are cleared by hand, so that
        // the next Death() kills instead of being absorbed.
        pc().shielded = false;
        pc().triggeredShieldCooldownClock = -1;
        t.frames(1);
    }
    EXPECT_EQ(pc().deaths, 4);
}

// ---- the revival ----------------------------------------------------------------------------

TEST_F(PlayerLife, ARevivalPutsTheCharacterFiveUnitsHigherShieldedAndFlying) {
    // Both values are set here so that the checks on uses and clock show that the revival fills
    // the shield from these settings.
    pc().shieldUses = 2;
    pc().shieldDuration = 30;
    // A copy taken before the death, since the revival moves the entity it was read from.
    const engine::Vec3 where = t.entity("Player").position();
    pc().Death("Lava");
    pc().Restore();

    EXPECT_FLOAT_EQ(t.time().timeScale, 1);
    EXPECT_FALSE(pc().playerIsDead);
    EXPECT_TRUE(pc().invinsible);
    EXPECT_EQ(t.entity("Player").position(), (engine::Vec3{where.x, where.y + 5, where.z}));
    EXPECT_TRUE(pc().shielded);
    EXPECT_EQ(pc().shieldRemainingUses, 2);
    EXPECT_FLOAT_EQ(pc().shieldClock, 30);
    EXPECT_EQ(pc().movementType, MT::jetpack);
    EXPECT_FALSE(modelAnimator().getBool("Dead"));
    EXPECT_TRUE(overlay().isTriggerSet("Life"));
    EXPECT_FALSE(overlay().isTriggerSet("Death"));
    EXPECT_TRUE(body().isDynamic());
    for (engine::BoxCollider* c : t.entity("Player").getAll<engine::BoxCollider>()) EXPECT_TRUE(c->enabled());
    EXPECT_TRUE(t.component<engine::BoxCollider>("Player/CrushCheck").enabled());
    EXPECT_FALSE(t.entity("Player").get<engine::Renderer>()->enabled()) << "the model shows the character";
    // 4000 for one step of 0.02 s on a mass of 1 is 80 units per second. It also shows that the
    // body is dynamic again, as a static one would not take the force.
    EXPECT_NEAR(velocityChangeOfOneStep().y, 4000 * 0.02f, 1e-2f) << "the jetpack's boost reaches the body";
}

TEST_F(PlayerLife, AGhostKeepsPassingThroughBlocksAcrossDeathAndRevival) {
    pc().GhostPowerup();
    pc().ghostActive = false;  // let a block kill it
    pc().Death("Block");
    // Switched back on before the revival, which has to find a running ghost and therefore leave
    // the solid box off.
    pc().ghostActive = true;
    pc().Restore();
    // The first box in the character's list is his 0.5 x 1 body; the second is the small one for
    // his feet.
    engine::BoxCollider& solid = *t.entity("Player").getAll<engine::BoxCollider>()[0];
    EXPECT_FALSE(solid.enabled()) << "revived as a ghost";

    // Less than one step of 0.02 s, so the single step below ends the ghost.
    pc().ghostClock = 0.01f;
    pc().Death("Lava");
    // The protection left by the revival is taken away between the two requests, so that the
    // character is certainly dead before the step, which the ASSERT confirms.
    pc().invincibleCheat = false;
    pc().shielded = false;
    pc().triggeredShieldCooldownClock = -1;
    pc().Death("Lava");
    ASSERT_TRUE(pc().playerIsDead);
    steps(1);  // the ghost ends while dead
    EXPECT_FALSE(pc().ghostActive);
    // The end of a ghost normally makes the body solid again. For a dead character that has to
    // wait for the revival, which then turns the box back on because the ghost is over.
    EXPECT_FALSE(solid.enabled()) << "a dead character touches nothing";
    pc().Restore();
    EXPECT_TRUE(solid.enabled());
}

// Here physics reports the contact, not a helper. The lava's top lies at y -2 and the character's
// lower edge starts at 1.5, so he falls 3.5 units before he meets it.
TEST_F(PlayerLife, TheCharacterFallsIntoTheLavaAndDies) {
    load({R"({ "name": "Lava", "tag": "lava", "position": [0, -3], "scale": [20, 2],
               "components": [ { "type": "BoxCollider", "sensor": true } ] })"},
         characterJson("[0, 2]"));
    steps(60);
    EXPECT_TRUE(pc().playerIsDead);
    EXPECT_EQ(pc().deaths, 0);
    EXPECT_EQ(sounds.started(sfx("Death")), 1);
    EXPECT_EQ(sounds.started(sfx("Lava body hit")), 1);
    // The body and the feet have the same lower edge and reach the lava together. A second request
    // to a dead character would be absorbed with this sound, so a count of 0 shows that one got
    // through.
    EXPECT_EQ(sounds.started(powerupSfx("Shield Impact")), 0) << "one death, heard once";
}

}  // namespace
