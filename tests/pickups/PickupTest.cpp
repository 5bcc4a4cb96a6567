// Pickups: collected once by the character's body and never while their
// start-up time runs, the drag that grows with speed, the coin magnet's zone
// and pull, what each kind does, and the ways a pickup is lost unused.
#include <gtest/gtest.h>

#include "pickups/PickupFixture.hpp"

using pickup_test::kLevelManager;
using pickup_test::kManager;
using pickup_test::PickupFixture;
using pickup_test::PickupWorld;
using Korvo::GameManager;
using MT = PlayerController::MovementType;

namespace {

// Each test gets a new fixture object. Its PickupWorld base resets the static state of the game
// manager and the UI manager while it is built, before any load(), so tallies such as the static
// coins do not carry over from test to test.
class PickupCollect : public PickupFixture {};

TEST_F(PickupCollect, ACoinTouchedByBothOfTheCharactersCollidersCountsOnceAndIsGone) {
    load();
    engine::Ref<Pickup> coin = place("coin", 0, 0.5f);  // inside the body and the feet at once
    t.frames(2);
    EXPECT_EQ(GameManager::coins, 1);
    EXPECT_EQ(sounds.started("event:/General SFX/Coin"), 1);
    EXPECT_TRUE(gone(coin));
    // The extra frames would show a second count arriving late from the character's other
    // collider.
    t.frames(5);
    EXPECT_EQ(GameManager::coins, 1);
}

TEST_F(PickupCollect, ACoinWithoutAGameManagerPlaysItsSoundButAddsNothing) {
    // This list replaces load()'s default extras, so the spawner is there but no GameManager is.
    // The coins can still be read because they are static, while manager() dereferences the
    // instance and must not be called here.
    load({kLevelManager});
    place("coin", 0, 0.5f);
    t.frames(2);
    EXPECT_EQ(GameManager::coins, 0);
    EXPECT_EQ(sounds.started("event:/General SFX/Coin"), 1);
}

// The touch that began while the time ran is not repeated: only a new touch
// after it collects.
TEST_F(PickupCollect, APickupInItsStartUpTimeIsCollectedOnlyByATouchThatBeginsAfterIt) {
    load({kManager, kLevelManager}, R"(, "startupTime": 0.5)");
    engine::Ref<Pickup> coin = place("coin", 0, 0.5f);
    // One second outlasts the 0.5 s of start-up, and the coin overlaps the character throughout,
    // so its one touch begins while the time still runs.
    t.seconds(1);
    EXPECT_EQ(GameManager::coins, 0);
    EXPECT_LT(coin->startupTime, 0);
    EXPECT_FALSE(coin->hasTriggered);
    // The coin has to leave and be stepped for a few frames before it returns. Two moves with no
    // frame between them would leave the physics no end of the old touch, and so no new one.
    coin->entity().setPosition({3, 0.5f, 0});
    t.frames(3);
    coin->entity().setPosition({0, 0.5f, 0});
    t.frames(3);
    EXPECT_EQ(GameManager::coins, 1);
    EXPECT_TRUE(gone(coin));
}

TEST_F(PickupCollect, TheDragGrowsWithTheSquareOfTheFallSpeed) {
    // The extra field starts with a comma because pickupJson() appends it straight after the
    // pickupType value.
    load({kManager, kLevelManager}, R"(, "quadDragConstantY": 0.5)");
    engine::Ref<Pickup> coin = place("coin", 3, 8);
    auto& body = *coin->entity().get<engine::Body>();
    // The square drops the sign, so rising counts like falling: -4 gives 0.5 * 16 = 8, -1 gives
    // 0.5, 0 gives 0 and 2 gives 2. The velocity is set again before each tick because the drag of
    // the last one may have changed it.
    for (float vy : {-4.0f, -1.0f, 0.0f, 2.0f}) {
        body.setVelocity({0, vy});
        t.scene().runTicks(1.0f / 60);
        EXPECT_FLOAT_EQ(body.linearDrag(), 0.5f * vy * vy) << "at " << vy << " m/s";
    }
}

TEST_F(PickupCollect, APickupFallingFarBelowTheShaftOrIntoTheLavaIsRemovedWithoutEffect) {
    load({kManager, kLevelManager});
    // The heights lie on both sides of the limit: a pickup at -10.5 goes and one at -9.5 stays. At
    // x = 3 both are clear of the character, so neither can be collected instead.
    engine::Ref<Pickup> deep = place("shield", 3, -10.5f);
    engine::Ref<Pickup> burnt = place("jetpack", 0, -30);
    engine::Ref<Pickup> kept = place("coin", 3, -9.5f);
    t.frames(2);
    EXPECT_TRUE(gone(deep));
    EXPECT_TRUE(gone(burnt));
    EXPECT_FALSE(gone(kept));
    EXPECT_FALSE(pc().shielded);
    EXPECT_EQ(pc().movementType, MT::standard);
    EXPECT_EQ(manager().shieldPickup + manager().jetPickup, 0);
}

// ---- the kinds ---------------------------------------------------------------------------

TEST_F(PickupCollect, EachCrateStartsItsPowerAndCountsInItsOwnTally) {
    // The pointer to member lets each row name the tally it expects, and the lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Case {
        const char* kind;
        int GameManager::*tally;  // nullptr: counted nowhere
        bool (*started)(const PlayerController&);
    };
    const Case cases[] = {
        {"jetpack", &GameManager::jetPickup, [](const PlayerController& p) {
             return p.movementType == MT::jetpack; }},
        {"shield", &GameManager::shieldPickup, [](const PlayerController& p) {
             return p.shielded; }},
        {"coinMag", &GameManager::magPickup, [](const PlayerController& p) {
             return p.coinMagClock > 0; }},
        {"ghost", nullptr, [](const PlayerController& p) { return p.ghostActive; }},
    };
    // A new world for each row resets the static state and gives a character with no power
    // running, so one crate cannot hide the failure of the next.
    for (const Case& c : cases) {
        PickupWorld fresh;
        fresh.load();
        fresh.place(c.kind, 0, 0.5f);
        fresh.t.frames(2);
        GameManager& m = fresh.manager();
        EXPECT_TRUE(c.started(fresh.pc())) << c.kind;
        // With the sum at 1 and the crate's own tally at 1, the other three must be 0. For the
        // ghost the sum itself must be 0.
        const int tallies = m.jetPickup + m.shieldPickup + m.magPickup + m.avalanchePickup;
        EXPECT_EQ(tallies, c.tally ? 1 : 0) << c.kind;
        // Reading through a null pointer to member is undefined, so the ghost row has to skip this
        // check.
        if (c.tally) {
            EXPECT_EQ(m.*c.tally, 1) << c.kind;
        }
        EXPECT_EQ(GameManager::coins, 0) << c.kind;
    }
}

TEST_F(PickupCollect, TheTntCrateDropsTheAvalancheWithItsSoundAndTally) {
    load();
    place("avalanche", 0, 0.5f);
    t.frames(2);
    EXPECT_EQ(manager().avalanchePickup, 1);
    // Rockfall is the name inside the template that the manager's Avalanche0 field refers to, so
    // finding it shows that the template was spawned.
    EXPECT_NE(t.scene().find("Rockfall"), nullptr);
    EXPECT_EQ(sounds.started("event:/General SFX/Powerup SFX/TNT"), 1);
}

TEST_F(PickupCollect, TheLevelSwitchStartsAnotherThemeAtTheHeightItWasCaught) {
    load();
    // The character goes up first so that the crate appears on top of it, at a height that cannot
    // be mistaken for the starting 0.5.
    moveCharacterTo(2, 7.25f);
    place("levelSwitch", 2, 7.25f);
    t.frames(2);
    EXPECT_FLOAT_EQ(spawner().currentLevelStartHeight, 7.25f);
    EXPECT_NE(spawner().currentLevel, CubesFalling::LevelType::mineshaft);
    // Either of the other two themes may be chosen, so the two counts are added: exactly one
    // switch sound must have played.
    EXPECT_EQ(sounds.started("event:/Music/Level_Switch_Ice") + sounds.started("event:/Music/Level_Switch_Factory"), 1);
}

// Without a spawner these crates have nothing to act on, but are used up.
TEST_F(PickupCollect, WithoutASpawnerTheSpawnerCratesAreUsedUpForNothing) {
    for (const char* kind : {"levelSwitch", "avalanche", "coinMag"}) {
        PickupWorld fresh;
        fresh.load({kManager});
        engine::Ref<Pickup> p = fresh.place(kind, 0, 0.5f);
        fresh.t.frames(2);
        EXPECT_TRUE(gone(p)) << kind;
        EXPECT_EQ(fresh.manager().avalanchePickup + fresh.manager().magPickup, 0) << kind;
        EXPECT_FALSE(fresh.pc().coinMagClock > 0) << kind;
        EXPECT_EQ(fresh.t.scene().find("Rockfall"), nullptr) << kind;
    }
}

// ---- the coin magnet ----------------------------------------------------------------------

class MagnetWorld : public PickupWorld {
public:
    // Loads with a gravity scale of 1 and turns the magnet on. The level is stored before the
    // scene loads, so it is in place for whatever reads it from then on. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void loadWithMagnetLevel(int level) {
        t.store().setInt("MagnetUpgrades", level);
        load({kManager, kLevelManager}, "", 1);
        pc().CoinMagPowerup();
        t.frames(2);
        ASSERT_TRUE(pc().coinMagActive);
    }
    // place() has already run the starts, so the values set here are the last word. The three
    // possible scales stay distinct: 0 if the pickup never writes one, 1 while pulled and 2 when
    // it restores its own.
    engine::Ref<Pickup> hover(float x, float y) {
        engine::Ref<Pickup> p = place("coin", x, y);
        p->entity().get<engine::Body>()->setGravityScale(0);
        p->origGravity = 2;  // told apart from the pull's half
        return p;
    }
};

class PickupMagnet : public ::testing::Test, public MagnetWorld {};

TEST_F(PickupMagnet, TheZoneIsABandOfHeightsThatGrowsWithTheUpgradeLevel) {
    struct Case {
        int level;
        float zone;
    };
    // The zone widens at every second level. At level 2 it is 12, so the pickup 11.7 above the
    // character is pulled and the one 12.3 above is not.
    const Case cases[] = {{0, 4}, {1, 4}, {2, 12}, {3, 12}, {4, 20}, {5, 20}};
    for (const Case& c : cases) {
        MagnetWorld fresh;
        fresh.loadWithMagnetLevel(c.level);
        const float y = fresh.t.entity("Player").position().y;
        engine::Ref<Pickup> inside = fresh.hover(0.5f, y + c.zone - 0.3f);
        engine::Ref<Pickup> farToTheSide = fresh.hover(3.5f, y);
        engine::Ref<Pickup> outside = fresh.hover(0, y + c.zone + 0.3f);
        fresh.t.frames(1);
        EXPECT_TRUE(inside->beingPulled) << "level " << c.level;
        EXPECT_TRUE(farToTheSide->beingPulled) << "level " << c.level;
        EXPECT_FALSE(outside->beingPulled) << "level " << c.level;
        EXPECT_FLOAT_EQ(inside->entity().get<engine::Body>()->gravityScale(), 1) << "half while pulled";
        EXPECT_FLOAT_EQ(outside->entity().get<engine::Body>()->gravityScale(), 2) << "its own outside";
    }
}

TEST_F(PickupMagnet, APulledPickupReachesTheCharacterWithinTenOverTheStrengthSeconds) {
    loadWithMagnetLevel(4);  // strength 10: one second
    engine::Ref<Pickup> coin = hover(3, 6);
    const engine::Vec3 start = coin->entity().position();
    // After 0.2 s the coin must be on its way but not yet there. The later 0.85 s bring the total
    // to 1.05 s, just past the 10 / 10 = 1 s limit.
    t.seconds(0.2f);
    ASSERT_FALSE(gone(coin));
    EXPECT_TRUE(coin->beingPulled);
    const engine::Vec3 at = coin->entity().position();
    EXPECT_LT(at.x, start.x);
    EXPECT_LT(at.y, start.y);
    t.seconds(0.85f);
    EXPECT_TRUE(gone(coin));
    EXPECT_EQ(GameManager::coins, 1);
}

TEST_F(PickupMagnet, WhenTheMagnetEndsThePullStopsAndTheGravityComesBack) {
    loadWithMagnetLevel(0);
    engine::Ref<Pickup> coin = hover(3, 3);
    t.frames(3);
    ASSERT_TRUE(coin->beingPulled);
    // The coin hangs well inside the level 0 zone of 4, so only the end of the magnet can release
    // it.
    pc().coinMagClock = 0;
    t.frames(3);
    EXPECT_FALSE(pc().coinMagActive);
    EXPECT_FALSE(coin->beingPulled);
    EXPECT_FLOAT_EQ(coin->entity().get<engine::Body>()->gravityScale(), 2);
}

TEST_F(PickupMagnet, WithoutASpawnerTheMagnetPullsNothing) {
    // Level 5 has a zone of 20, which rules out distance as the reason that the coin is left
    // alone.
    t.store().setInt("MagnetUpgrades", 5);
    load({kManager});
    pc().CoinMagPowerup();
    t.frames(2);
    engine::Ref<Pickup> coin = hover(3, 3);
    t.frames(3);
    EXPECT_FALSE(coin->beingPulled);
    EXPECT_FLOAT_EQ(coin->entity().get<engine::Body>()->gravityScale(), 0) << "never touched";
}

}  // namespace
