// The hazard blocks: the lava block's burn and its cooldown, the spikes'
// push and the coins they knock out, the ice that melts in the lava or
// against a lava block (or sets again), and the rubble that falls away.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameManager.hpp"
#include "pickups/Pickup.hpp"
#include "platform/physics/Body.hpp"
#include "player/PlayerFixture.hpp"
#include "world/BrokenRubble.hpp"
#include "world/IceBlock.hpp"
#include "world/LavaBlock.hpp"
#include "world/Spikes.hpp"
#include "world/WorldTestSupport.hpp"
#include "world/block.hpp"

using Korvo::GameManager;
using MT = PlayerController::MovementType;

namespace {

const std::string kManager = R"({ "name": "GameManager", "tag": "GameManager", "components": [
    { "type": "GameManager" }, { "type": "AnalyticsEventTracker" } ] })";
const std::string kCoin = R"({ "name": "DroppedCoin", "components": [
    { "type": "Body", "kind": "dynamic", "gravityScale": 0 }, { "type": "BoxCollider", "size": [0.3, 0.3], "sensor": true },
    { "type": "Pickup", "startupTime": 10 } ] })";

// A static 2 x 1 lava block whose top is at y = 0, under the character.
std::string lavaBlockJson(const std::string& fields = "") {
    return R"({ "name": "LavaBlock", "tag": "block", "position": [0, -0.5], "scale": [2, 1], "components": [
        { "type": "Body", "kind": "static", "gravityScale": 0 }, { "type": "BoxCollider" },
        { "type": "ShapeRenderer" }, { "type": "block", "minSize": 2, "maxSize": 2 },
        { "type": "LavaBlock", "coin": "#templates/coin")" + fields + " } ] }";
}

// A block with spikes on top: the spike sensor on a child, as the character expects.
std::string spikeBlockJson(const std::string& position, const std::string& fields = "") {
    // The sensor is 0.2 high and centred 0.6 above the block's middle, so it spans 0.5 to 0.7 and
    // sits right on the block's top face. The extra fields go to the Spikes component, not to the
    // block, and must start with a comma.
    return R"({ "name": "SpikeBlock", "tag": "block", "position": )" + position + R"(, "components": [
        { "type": "Body", "kind": "static", "gravityScale": 0 }, { "type": "BoxCollider" },
        { "type": "block" } ],
      "children": [ { "name": "Spikes", "tag": "spikes", "position": [0, 0.6], "components": [
        { "type": "BoxCollider", "size": [1, 0.2], "sensor": true }, { "type": "ShapeRenderer" },
        { "type": "Spikes", "coin": "#templates/coin")" + fields + " } ] } ] }";
}

class WorldHazard : public player_test::PlayerFixture {
protected:
    // The coin count is static and would otherwise carry over from one test into the next.
    WorldHazard() { Korvo::GameManager::resetProcessState(); }
    void loadWith(std::initializer_list<std::string> extra, const std::string& character = player_test::characterJson()) {
        std::string list = player_test::kCamera + "," + player_test::kOverlay + "," + character;
        for (const std::string& e : extra) list += "," + e;
        t.loadInline(R"({ "entities": [)" + list + "] }", {{"templates/coin", kCoin}});
        t.scene().runStarts();
        // Several tests call the hazards directly before any frame has run; this gives them the
        // length of one physics step as the frame time.
        t.time().deltaTime = t.time().fixedDeltaTime;
    }
    // Counts the coins lying in the scene from all throws so far, so tests that throw more than
    // once compare with the count from before.
    int droppedCoins() { return static_cast<int>(t.scene().findObjectsOfType<Pickup>().size()); }
    LavaBlock& lavaBlock() { return t.component<LavaBlock>("LavaBlock"); }
};

// ---- the lava block -------------------------------------------------------------------------

TEST_F(WorldHazard, ABurnTakesFiveToNineCoinsAndThrowsThemOut) {
    loadWith({kManager, lavaBlockJson()});
    std::set<int> seen;
    // Coins are refilled and the cooldown is cleared for each burn, so the draws do not affect one
    // another. With 200 of them all five amounts are practically certain to appear, and the exact
    // set proves that both 5 and 9 are included.
    for (int burn = 0; burn < 200; ++burn) {
        GameManager::coins = 100;
        lavaBlock().cooldownClock = -1;
        const int before = droppedCoins();
        lavaBlock().TriggerLavaBlockEnter();
        const int lost = 100 - GameManager::coins;
        seen.insert(lost);
        EXPECT_EQ(droppedCoins() - before, lost) << "every coin lost flies out";
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(WorldHazard, ARunWithFewerCoinsThanTheBurnLosesWhatItHasAndNothingBelowZero) {
    loadWith({kManager, lavaBlockJson()});
    // A burn asks for at least 5, so both runs fall short: with 3 coins, 3 are lost and thrown,
    // and with 0 nothing flies out.
    for (int coins : {3, 0}) {
        GameManager::coins = coins;
        lavaBlock().cooldownClock = -1;
        const int before = droppedCoins();
        lavaBlock().TriggerLavaBlockEnter();
        EXPECT_EQ(GameManager::coins, 0);
        EXPECT_EQ(droppedCoins() - before, coins);
    }
}

TEST_F(WorldHazard, TwoBurnsWithinTheCooldownCountOnce) {
    loadWith({kManager, lavaBlockJson()});
    GameManager::coins = 100;
    lavaBlock().cooldownClock = -1;
    lavaBlock().TriggerLavaBlockEnter();
    const int afterFirst = GameManager::coins;
    t.frames(3);  // 0.05 s
    lavaBlock().TriggerLavaBlockEnter();
    EXPECT_EQ(GameManager::coins, afterFirst);
    // Seven frames, about 0.117 s, have now passed since the first burn but only four, about 0.067
    // s, since the second. The third burn counts, so a touch refused during the cooldown does not
    // start the clock again.
    t.frames(4);  // past 0.1 s
    lavaBlock().TriggerLavaBlockEnter();
    EXPECT_LT(GameManager::coins, afterFirst);
}

TEST_F(WorldHazard, AProtectedCharacterStartsTheCooldownButIsNeitherThrownNorRobbed) {
    loadWith({kManager, lavaBlockJson()});
    for (const std::string protection : {"shield", "ghost"}) {
        // One protection is switched on and the other off in each pass, so each has to work alone.
        pc().shielded = protection == "shield";
        pc().ghostActive = protection == "ghost";
        GameManager::coins = 20;
        lavaBlock().cooldownClock = -1;
        lavaBlock().TriggerLavaBlockEnter();
        // The clock stands at its full 0.1 although nothing else happened: the touch is registered
        // before the protection is looked at or in spite of it.
        EXPECT_FLOAT_EQ(lavaBlock().cooldownClock, 0.1f) << protection;
        EXPECT_EQ(GameManager::coins, 20) << protection;
        EXPECT_FALSE(pc().smokeEnabled) << protection;
        EXPECT_FALSE(pc().jumpButtonInputTrigger) << protection;
        lavaBlock().TriggerLavaBlockStay();
        EXPECT_FALSE(pc().jumpButtonInputTrigger) << protection;
    }
}

TEST_F(WorldHazard, OnFootTheBurnIsASmokeJumpAndOnTheJetpackAPushAgainstGravity) {
    loadWith({kManager, lavaBlockJson()});
    lavaBlock().cooldownClock = -1;
    lavaBlock().TriggerLavaBlockEnter();
    EXPECT_TRUE(pc().smokeEnabled);
    EXPECT_TRUE(pc().jumpButtonInputTrigger);
    EXPECT_FLOAT_EQ(pc().smokeCooldownClock, pc().smokeCooldown);

    pc().movementType = MT::jetpack;
    // The burn on foot has set this flag, so it is cleared to show that the jetpack case does not
    // set it again.
    pc().jumpButtonInputTrigger = false;
    pc().currentGravity = {0, -10};
    lavaBlock().TriggerLavaBlockStay();
    EXPECT_FALSE(pc().jumpButtonInputTrigger);
    // The push goes against the downward gravity, so the change is positive: a force of 1250 over
    // a step of 0.02 s gives 25.
    EXPECT_NEAR(velocityChangeOfOneStep().y, 1250 * 0.02f, 0.01f);
}

// The character's feet report the touch: standing on the block burns him.
TEST_F(WorldHazard, StandingOnALavaBlockThrowsTheCharacterUpAndCostsCoins) {
    loadWith({kManager, lavaBlockJson()}, player_test::characterJson("[0, 0.55]"));
    GameManager::coins = 30;
    t.frames(20);
    EXPECT_LT(GameManager::coins, 30);
    // One burn takes 9 coins at the most, and 30 - 9 = 21, so a second burn within these frames
    // could fail this check.
    EXPECT_GE(GameManager::coins, 21);
    EXPECT_GT(droppedCoins(), 0);
    EXPECT_GT(t.entity("Player").position().y, 1) << "thrown up";
}

TEST_F(WorldHazard, WithoutAGameManagerTheBurnStillThrowsButTakesNoCoins) {
    loadWith({lavaBlockJson()});
    GameManager::coins = 30;
    lavaBlock().cooldownClock = -1;
    lavaBlock().TriggerLavaBlockEnter();
    // The coin count is static and can be read without a GameManager in the scene, which is how
    // the test sees that it was left alone.
    EXPECT_EQ(GameManager::coins, 30);
    EXPECT_EQ(droppedCoins(), 0);
    EXPECT_TRUE(pc().jumpButtonInputTrigger);
}

// ---- spikes ------------------------------------------------------------------------------------

TEST_F(WorldHazard, SpikesKnockOutWhatTheRunHoldsButThrowNoMoreThanFifty) {
    struct Case {
        int coins, lostMin, lostMax;
        int lost, thrown;
    };
    // With 3 coins a loss of 5 or more is cut to 3. With 70, the range 60 to 61 must give exactly
    // 60, so its upper end is excluded; all 60 are lost, but 50 are thrown. With 0 nothing is lost
    // or thrown.
    const Case cases[] = {{3, 5, 10, 3, 3}, {70, 60, 61, 60, 50}, {0, 5, 10, 0, 0}};
    loadWith({kManager, spikeBlockJson("[3, 3]")});
    Spikes& spikes = t.component<Spikes>("SpikeBlock/Spikes");
    for (const Case& c : cases) {
        GameManager::coins = c.coins;
        const int before = droppedCoins();
        spikes.LoseCoins(c.lostMin, c.lostMax, spikes.coin, 0, 0, 0, 0);
        EXPECT_EQ(c.coins - GameManager::coins, c.lost) << c.coins;
        EXPECT_EQ(droppedCoins() - before, c.thrown) << c.coins;
    }
}

// A ghost without a shield is not protected from the push and the loss (and
// by his own rule he breaks the spike block rather than dying).
TEST_F(WorldHazard, AGhostTouchingSpikesIsPushedAwayAndDropsCoins) {
    // The spikes sit below and to the left of the character's middle.
    loadWith({kManager, spikeBlockJson("[-0.6, -0.7]", R"(, "pushbackForce": 500)")});
    pc().GhostPowerup();
    GameManager::coins = 3;
    // With his own controller off and no drag, the speed read at the end comes from the push. It
    // must point right and up, away from the spikes.
    pc().setEnabled(false);  // only the spikes move him
    body().setLinearDrag(0);
    t.physicsSteps(2);
    EXPECT_EQ(GameManager::coins, 0);
    EXPECT_EQ(droppedCoins(), 3);
    EXPECT_TRUE(t.log().contains("Spikes: pushed the character away"));
    EXPECT_GT(body().velocity().x, 0);
    EXPECT_GT(body().velocity().y, 0);
}

TEST_F(WorldHazard, AShieldedCharacterIsNeitherPushedNorRobbedBySpikes) {
    loadWith({kManager, spikeBlockJson("[-0.6, -0.7]")});
    // The spikes stand where they do in the ghost test, so the shield is what keeps him from the
    // push and the loss.
    pc().Shield();
    GameManager::coins = 12;
    t.physicsSteps(2);
    EXPECT_EQ(GameManager::coins, 12);
    EXPECT_EQ(droppedCoins(), 0);
}

// ---- ice ----------------------------------------------------------------------------------------

class WorldIce : public world_test::WorldTest {
protected:
    // The extra text follows the ice entity directly, so it must be empty or start with a comma. A
    // rubble range of 2 to 2 gives a break by the character an exact count to check.
    void load(const std::string& extra) {
        t.loadInline(R"({ "entities": [ )" + kManager + R"(,
          { "name": "Camera", "tag": "MainCamera", "position": [0, 0] },
          { "name": "Ice", "tag": "block", "position": [0, 0.5], "components": [
              { "type": "Body", "kind": "dynamic", "gravityScale": 0 }, { "type": "BoxCollider" },
              { "type": "BoxCollider", "size": [0.9, 0.9], "sensor": true }, { "type": "ShapeRenderer" },
              { "type": "block", "minSize": 1, "maxSize": 1, "rubbleObj": "#templates/rubble",
                "rubbleSpawnedMin": 2, "rubbleSpawnedMax": 2 },
              { "type": "IceBlock" } ] } )" + extra + "] }",
                     {{"templates/rubble", R"({ "name": "Rubble", "components": [ { "type": "BrokenRubble" } ] })"}});
        t.frames(1);
    }
    IceBlock& ice() { return t.component<IceBlock>("Ice"); }
    // Taken before the ice melts, this reference can still be asked for alive() afterwards, when
    // looking the entity up by name would no longer find it.
    engine::Ref<engine::Entity> iceEntity() { return &t.entity("Ice"); }
    // The -1 keeps a scene without a manager from passing as one where nothing was broken.
    int broken() { return GameManager::instance ? GameManager::instance->blocksDestroyed : -1; }

    quimbly::test::TestGame t;
};

// Both blocks are 1 wide and their centres are 1 apart, so their sides meet at x = 0.5.
const std::string kLavaBlockBeside = R"(, { "name": "LavaBlock", "tag": "block", "position": [1.0, 0.5], "components": [
    { "type": "Body", "kind": "static", "gravityScale": 0 }, { "type": "BoxCollider" },
    { "type": "block" }, { "type": "LavaBlock" } ] })";

TEST_F(WorldIce, IceSunkInTheLavaMeltsAwayWithoutCountingAsABreak) {
    load(R"(, { "name": "Lava", "tag": "lava", "position": [0, 0.5], "components": [
        { "type": "Body", "kind": "kinematic" }, { "type": "BoxCollider", "size": [20, 2], "sensor": true } ] })");
    engine::Ref<engine::Entity> e = iceEntity();
    t.frames(3);
    ASSERT_TRUE(ice().isMelting);
    ASSERT_TRUE(e->get<block>()->startDestroyTimer);
    // The melt clock runs for 1.5 s. Three frames and 1.3 s make 1.35 s, too early; another 0.4 s
    // makes 1.75 s, and the ice must be gone.
    t.seconds(1.3f);
    ASSERT_TRUE(e.alive()) << "still melting";
    t.seconds(0.4f);
    EXPECT_FALSE(e.alive());
    EXPECT_EQ(broken(), 0);
    EXPECT_EQ(countNamed(t.scene(), "Rubble"), 0);
}

TEST_F(WorldIce, IceAgainstALavaBlockBreaksAsTheCharactersBreak) {
    // The melting takes as long as in the lava, but ends in a break credited to the character: it
    // is counted and leaves the 2 pieces of rubble.
    load(kLavaBlockBeside);
    engine::Ref<engine::Entity> e = iceEntity();
    t.frames(3);
    ASSERT_TRUE(ice().isMelting);
    t.seconds(1.3f);
    ASSERT_TRUE(e.alive());
    t.seconds(0.4f);
    EXPECT_FALSE(e.alive());
    EXPECT_EQ(broken(), 1);
    EXPECT_EQ(countNamed(t.scene(), "Rubble"), 2);
}

TEST_F(WorldIce, IcePushedAwayFromTheLavaBlockMeltsToTheEndOfItsClockThenSetsAgain) {
    load(kLavaBlockBeside);
    t.frames(3);
    ASSERT_TRUE(ice().isMelting);
    // Contact ends here, yet the clock is not stopped. About 1.05 s in, the ice is still melting;
    // at 1.75 s the clock has run out with no lava block beside it, so the ice survives and the
    // clock is back at 1.5.
    t.entity("LavaBlock").setPosition({6, 0.5f, 0});
    t.seconds(1.0f);
    EXPECT_TRUE(ice().isMelting) << "the clock runs on";
    t.seconds(0.7f);
    EXPECT_TRUE(iceEntity().alive());
    EXPECT_FALSE(ice().isMelting);
    EXPECT_FLOAT_EQ(ice().meltTimeClock, 1.5f);
    EXPECT_EQ(broken(), 0);
}

// ---- rubble -------------------------------------------------------------------------------------

TEST_F(WorldIce, RubbleIsRemovedOnlyOnceBelowMinusFifty) {
    load("");
    const engine::TemplateRef rubble = templateOf(t, "templates/rubble");
    // The two pieces start one unit either side of the limit, so a single frame is enough to tell
    // them apart.
    engine::Ref<engine::Entity> kept = t.scene().spawn(rubble, {0, -49, 0});
    engine::Ref<engine::Entity> removed = t.scene().spawn(rubble, {0, -51, 0});
    t.frames(1);
    EXPECT_TRUE(kept.alive());
    EXPECT_FALSE(removed.alive());
}

}  // namespace
