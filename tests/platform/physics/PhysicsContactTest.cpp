// Contact and overlap hooks: who is told, how often, from whose point of
// view, and what survives hooks that destroy or switch things.
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

class PhysicsContactTest : public PhysicsFixture {};

// A body whose box rides on a child entity lands on the ground: the child, the
// body's entity and the ground are all told, each from its own side.
TEST_F(PhysicsContactTest, ChildColliderOnItsParentsBodyTellsBothEntitiesAndTheGround) {
    Entity& ground = wall("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.add<HookRecorder>();
    Entity& player = scene.createEntity("Player");
    player.setPosition({0, 2});
    // A fixed rotation keeps the feet below the player, which the heights and normals checked
    // later rely on.
    player.add<Body>().setFixedRotation(true);
    auto& playerLog = player.add<HookRecorder>();
    Entity& feet = scene.createEntity("Feet", &player);
    feet.setLocalPosition({0, -0.5f, 0});
    auto& feetBox = feet.add<BoxCollider>();
    feetBox.setSize({0.5f, 0.5f});
    auto& feetLog = feet.add<HookRecorder>();

    steps(60);

    ASSERT_EQ(feetBox.attachedBody(), player.get<Body>());
    // The feet's centre rests at 0.5 + 0.25 = 0.75, and the player is 0.5 above it.
    EXPECT_NEAR(at(player).y, 1.25f, 0.02f) << "the feet rest on the ground";
    for (HookRecorder* log : {&groundLog, &playerLog, &feetLog}) {
        // The player has no collider of its own and is told only because its body carries the
        // feet. Each entity hears of the one pair once.
        EXPECT_EQ(log->contactBegins, 1);
        EXPECT_EQ(log->contactEnds, 0);
        EXPECT_GT(log->contactStays, 0);
    }
    EXPECT_EQ(playerLog.lastContact.collider, &feetBox);
    EXPECT_EQ(playerLog.lastContact.other, &ground);
    // From the ground's side, other is the entity with the collider and otherBody the one with the
    // Body; here they differ.
    EXPECT_EQ(groundLog.lastContact.other, &feet);
    EXPECT_EQ(groundLog.lastContact.otherBody, &player);
    // ASSERT, because the lines below read the first point.
    ASSERT_GT(playerLog.lastContact.pointCount, 0);
    ASSERT_GT(groundLog.lastContact.pointCount, 0);
    // The normal points toward the one being pushed.
    EXPECT_NEAR(playerLog.lastContact.points[0].normal.y, 1, 1e-4);
    // The same contact seen from the other side, so the normal is reversed.
    EXPECT_NEAR(groundLog.lastContact.points[0].normal.y, -1, 1e-4);
    EXPECT_NEAR(playerLog.lastContact.points[0].point.y, 0.5f, 0.02f);
}

TEST_F(PhysicsContactTest, StayRunsOncePerStepWhileTouchingAndEndWhenApart) {
    wall("Ground", {0, 0}, {10, 1});
    Entity& crate = box("Crate", {0, 1}, Body::Kind::Dynamic);  // resting on the ground
    auto& log = crate.add<HookRecorder>();

    steps(1);
    EXPECT_EQ(log.contactBegins, 1);
    EXPECT_EQ(log.contactStays, 1) << "a pair stays also in the step it begins";
    steps(9);
    EXPECT_EQ(log.contactBegins, 1);
    EXPECT_EQ(log.contactStays, 10);

    crate.setPosition({0, 5});
    // Moving the crate away sends nothing by itself here; the end comes with the next step, which
    // adds no stay.
    steps(1);
    EXPECT_EQ(log.contactEnds, 1);
    EXPECT_EQ(log.contactStays, 10);
    // Once apart, the pair has no points left, so a hook for an end must not read points[0].
    EXPECT_EQ(log.lastContact.pointCount, 0);
}

TEST_F(PhysicsContactTest, LandingReportsTheRelativeVelocityOfTheOther) {
    Entity& ground = wall("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.add<HookRecorder>();
    Entity& crate = box("Crate", {0, 3}, Body::Kind::Dynamic);
    auto& crateLog = crate.add<HookRecorder>();
    Contact atLanding;
    // Copied at the moment of landing, because lastContact is written again by later hooks.
    groundLog.onBegin = [&](const Contact& c) { atLanding = c; };

    steps(50);

    ASSERT_EQ(groundLog.contactBegins, 1);
    // Velocity of the other relative to the one told: the ground stands still, so this is the
    // crate's own fall.
    EXPECT_LT(atLanding.relativeVelocity.y, -1) << "the crate comes down on the ground";
    EXPECT_EQ(crateLog.contactBegins, 1);
}

TEST_F(PhysicsContactTest, SensorPairsGetOverlapHooksOnBothSidesAndNoContactHooks) {
    Entity& zone = wall("Zone", {0, 0}, {2, 2});
    zone.get<BoxCollider>()->setSensor(true);
    auto& zoneLog = zone.add<HookRecorder>();
    Entity& crate = box("Crate", {0, 3}, Body::Kind::Dynamic, {0.5f, 0.5f});
    auto& crateLog = crate.add<HookRecorder>();

    steps(100);  // falls through the zone and on

    for (HookRecorder* log : {&zoneLog, &crateLog}) {
        // One pass through the zone, which spans y from -1 to 1: a single enter and a single exit
        // however many steps it takes.
        EXPECT_EQ(log->overlapEnters, 1);
        EXPECT_EQ(log->overlapExits, 1);
        EXPECT_GT(log->overlapStays, 1);
        // A sum of counts is 0 only if each of them is.
        EXPECT_EQ(log->contactBegins + log->contactStays + log->contactEnds, 0);
    }
    EXPECT_EQ(zoneLog.lastOverlap.other, &crate);
    EXPECT_EQ(crateLog.lastOverlap.other, &zone);
    EXPECT_LT(at(crate).y, -2);
}

TEST_F(PhysicsContactTest, BodiesThatCannotMoveHaveNoContacts) {
    struct Case {
        Body::Kind a, b;
    };
    for (Case c : {Case{Body::Kind::Static, Body::Kind::Static}, Case{Body::Kind::Kinematic, Body::Kind::Static},
                   Case{Body::Kind::Kinematic, Body::Kind::Kinematic}}) {
        // Each case gets its own scene and world, so nothing from the case before can touch these
        // two. The physics service is set before any entity is made, and starts and steps are run
        // by hand because the fixture's helpers drive its own world.
        Scene s;
        PhysicsWorld w(s);
        s.setServices({.physics = &w});
        Entity& one = s.createEntity("One");
        one.add<Body>().setKind(c.a);
        one.add<BoxCollider>();
        auto& log = one.add<HookRecorder>();
        Entity& two = s.createEntity("Two");
        two.setPosition({0.5f, 0, 0});
        two.add<Body>().setKind(c.b);
        two.add<BoxCollider>().setSensor(true);
        s.runStarts();
        for (int i = 0; i < 5; ++i) w.step(kStep);
        // One box is a sensor, so a pair would show up as an overlap; contacts are added in so
        // that neither kind slips by.
        EXPECT_EQ(log.overlapEnters + log.contactBegins, 0);
    }
}

TEST_F(PhysicsContactTest, DisablingAColliderEndsItsPairsAtOnceOnBothSides) {
    Entity& ground = wall("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.add<HookRecorder>();
    Entity& crate = box("Crate", {0, 1}, Body::Kind::Dynamic);
    auto& crateLog = crate.add<HookRecorder>();
    steps(3);

    // The end hooks run inside this call and do not wait for a step.
    crate.get<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(groundLog.contactEnds, 1) << "before any further step";
    EXPECT_EQ(crateLog.contactEnds, 1);

    steps(30);
    EXPECT_LT(at(crate).y, 0) << "with its collider off it falls through";
    // The later steps must not report the same end a second time.
    EXPECT_EQ(groundLog.contactEnds, 1);
}

TEST_F(PhysicsContactTest, DeactivatingAChildSensorEndsItsOverlapForTheBodysEntityToo) {
    Entity& zone = wall("Zone", {0, 0}, {4, 4});
    zone.get<BoxCollider>()->setSensor(true);
    Entity& player = box("Player", {0, 0}, Body::Kind::Dynamic);
    bodyOf(player).setGravityScale(0);
    auto& playerLog = player.add<HookRecorder>();
    Entity& sensor = scene.createEntity("Sensor", &player);
    sensor.add<BoxCollider>().setSensor(true);
    steps(2);
    ASSERT_EQ(playerLog.overlapEnters, 2) << "the player's own box and its child sensor";

    sensor.setActive(false);
    // Only the child's pair ends. The player's own box is still in the zone, so this is 1 and not
    // 2.
    EXPECT_EQ(playerLog.overlapExits, 1);
    sensor.setActive(true);
    steps(1);
    // The two enters from before plus one for the sensor that came back.
    EXPECT_EQ(playerLog.overlapEnters, 3);
}

// A block that switches between dynamic and static keeps its contacts: the
// crate on top of it sees no end and no new begin.
TEST_F(PhysicsContactTest, SwitchingABodysKindKeepsItsPairs) {
    wall("Ground", {0, 0}, {10, 1});
    Entity& lower = box("Lower", {0, 1}, Body::Kind::Dynamic);
    Entity& upper = box("Upper", {0, 2}, Body::Kind::Dynamic);
    auto& log = upper.add<HookRecorder>();
    steps(10);
    // Drops the begin from the first steps, so that the counts below belong to the switches alone.
    log.clear();

    bodyOf(lower).setKind(Body::Kind::Static);
    steps(5);
    bodyOf(lower).setKind(Body::Kind::Dynamic);
    steps(5);

    EXPECT_EQ(log.contactEnds, 0);
    EXPECT_EQ(log.contactBegins, 0);
    // Five steps as static and five as dynamic: a stay in each, with no gap at either switch.
    EXPECT_EQ(log.contactStays, 10);
}

// The crate entered the simulation first, so it hears first, and the ground
// is gone before its turn.
TEST_F(PhysicsContactTest, HookThatDestroysTheOtherEntityEndsThePairForTheSurvivorOnly) {
    Entity& crate = box("Crate", {0, 3}, Body::Kind::Dynamic);
    auto& crateLog = crate.add<HookRecorder>();
    Entity& ground = wall("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.add<HookRecorder>();
    // Destroys from inside the hook, while the step is still handing out contacts.
    crateLog.onBegin = [&](const Contact& c) { scene.destroy(c.other); };

    steps(50);
    ASSERT_EQ(crateLog.contactBegins, 1);
    EXPECT_EQ(groundLog.contactBegins, 0) << "destroyed before its turn";
    EXPECT_EQ(groundLog.contactStays, 0);
    // The survivor still gets its end, so begins and ends stay paired for code that counts them.
    EXPECT_EQ(crateLog.contactEnds, 1);
    EXPECT_EQ(crateLog.lastContact.other, &ground);

    // The ground's recorder is read only above this line; after it the entity may be freed, and
    // just the crate's log is used.
    endFrame();
    steps(50);
    EXPECT_LT(at(crate).y, -1) << "the ground is gone";
    EXPECT_EQ(crateLog.contactEnds, 1);
}

TEST_F(PhysicsContactTest, HookThatDestroysItsOwnEntityGetsNoMoreHooks) {
    Entity& ground = wall("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.add<HookRecorder>();
    Entity& crate = box("Crate", {0, 3}, Body::Kind::Dynamic);
    auto& crateLog = crate.add<HookRecorder>();
    crateLog.onBegin = [&](const Contact&) { scene.destroy(crate); };

    steps(50);
    EXPECT_EQ(crateLog.contactBegins, 1);
    // A pair normally gets a stay in the step it begins, but a destroyed entity does not get even
    // that one.
    EXPECT_EQ(crateLog.contactStays, 0);
    EXPECT_EQ(crateLog.contactEnds, 0);
    EXPECT_EQ(groundLog.contactEnds, 1);
    endFrame();
    steps(5);
    // The end was sent at the destruction; freeing the entity must not send another.
    EXPECT_EQ(groundLog.contactEnds, 1);
}

// A pile where every landing destroys what it lands on, frees entities in
// between, and turns bodies static: run it under the sanitizers.
TEST_F(PhysicsContactTest, APileOfHooksDestroyingAndSwitchingThingsStaysSound) {
    wall("Ground", {0, 0}, {20, 1});
    std::vector<Entity*> crates;
    // Eight columns 0.6 apart from x = -2.4 to 1.8, which leaves gaps of 0.1 between boxes 0.5
    // wide. Each crate starts 0.7 above the one before, so landings are spread over time: crate 9
    // starts at (-1.8, 8.3).
    for (int i = 0; i < 40; ++i) {
        Entity& crate = box("Crate" + std::to_string(i), {(i % 8) * 0.6f - 2.4f, 2.0f + i * 0.7f},
                            Body::Kind::Dynamic, {0.5f, 0.5f});
        auto& log = crate.add<HookRecorder>();
        // The index is captured by value since the loop goes on changing it; the hook runs long
        // after.
        log.onBegin = [this, &crate, i](const Contact& c) {
            // The index picks the role: 0, 3, 6... destroy what they touch, 1, 4, 7... turn
            // static, 2, 5, 8... switch their box off. A crate of the first group that meets the
            // ground, which has no Body, falls through to the last branch and switches its own box
            // off.
            if (i % 3 == 0 && c.other->alive() && c.other->get<Body>()) scene.destroy(c.other);
            else if (i % 3 == 1) bodyOf(crate).setKind(Body::Kind::Static);
            else if (crate.alive()) crate.get<BoxCollider>()->setEnabled(false);
        };
        crates.push_back(&crate);
    }
    for (int frame = 0; frame < 100; ++frame) {
        steps(2);
        // Frees what was destroyed after every second step, so that later steps run with those
        // entities really gone.
        endFrame();
    }
    // 40 crates and the ground make 41 at most. How many are destroyed depends on who lands on
    // whom, so only the upper bound is checked; the real test is getting here.
    EXPECT_LE(scene.liveEntityCount(), 41u);
}

}  // namespace
}  // namespace physics_test
