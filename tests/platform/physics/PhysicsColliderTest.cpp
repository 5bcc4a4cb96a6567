// Colliders: which body they ride, where they sit on it, and how they follow
// the entity's scale and activity.
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

class PhysicsColliderTest : public PhysicsFixture {
protected:
    // The circle is small enough to act as a point, so this tells whether any box covers p.
    bool hits(Vec2 p) { return !physics.overlapCircle(p, 0.01f).empty(); }
};

TEST_F(PhysicsColliderTest, ScalingTheEntityRebuildsItsBox) {
    Entity& floor = wall("Floor", {0, 0}, {1, 1});
    ASSERT_FALSE(hits({3, 0}));
    // The box reached x = 0.5 before; at ten times the width it reaches 5 and covers 3.
    floor.setLocalScale({10, 1, 1});
    EXPECT_TRUE(hits({3, 0})) << "at once, before any step";

    Entity& crate = box("Crate", {3, 2}, Body::Kind::Dynamic, {0.5f, 0.5f});
    steps(60);
    // Half the floor, 0.5, plus half the crate, 0.25.
    EXPECT_NEAR(at(crate).y, 0.75f, 0.02f);

    floor.setLocalScale({1, 1, 1});
    // The crate has come to rest by now, so it must not stay hanging when the floor under it
    // shrinks away.
    steps(60);
    EXPECT_LT(at(crate).y, -1) << "shrunk back, the floor no longer holds it";
}

TEST_F(PhysicsColliderTest, AChildColliderRidesItsAncestorsBodyWhereItsTransformPutsIt) {
    Entity& cart = box("Cart", {0, 0}, Body::Kind::Dynamic);
    bodyOf(cart).setGravityScale(0);
    Entity& mount = scene.createEntity("Mount", &cart);
    mount.setLocalPosition({2, 0, 0});
    // A quarter turn sends the arm's local (1, 0) to (0, 1), which added to the mount's (2, 0)
    // gives (2, 1).
    mount.setLocalEulerAngles({0, 0, 90});
    Entity& arm = scene.createEntity("Arm", &mount);
    arm.setLocalPosition({1, 0, 0});  // turned with the mount: world (2, 1)
    auto& armBox = arm.add<BoxCollider>();
    armBox.setSize({0.4f, 0.4f});

    // Neither the arm nor the mount has a Body, so the search climbs two levels to the cart.
    EXPECT_EQ(armBox.attachedBody(), cart.get<Body>());
    EXPECT_EQ(&armBox.bodyEntity(), &cart);
    EXPECT_TRUE(hits({2, 1}));

    bodyOf(cart).setVelocity({1, 0});
    steps(50);  // one unit to the right
    EXPECT_TRUE(hits({3, 1}));
    EXPECT_FALSE(hits({2, 1}));

    // The cart is at x = 1, so the mount is at (3, 0); the turned offset (0, 2) gives (3, 2).
    arm.setLocalPosition({2, 0, 0});  // now at world (3, 2)
    EXPECT_TRUE(hits({3, 2}));
    EXPECT_FALSE(hits({3, 1}));
}

TEST_F(PhysicsColliderTest, AColliderListedBeforeItsBodyStillRidesIt) {
    // Declared outside the block because the entity is used after the build scope has closed.
    Entity* built = nullptr;
    {
        Scene::BuildScope build(scene);  // as scene data wakes components: in list order
        built = &scene.createEntity("Crate");
        built->add<BoxCollider>();
        built->add<Body>();
    }
    Entity& e = *built;
    EXPECT_EQ(e.get<BoxCollider>()->attachedBody(), e.get<Body>());
    // When the collider wakes first it has no body to ride yet; whatever it does until then, one
    // body must remain.
    EXPECT_EQ(physics.stats().bodies, 1u) << "no static body left behind";
    steps(10);
    EXPECT_LT(at(e).y, 0);
}

TEST_F(PhysicsColliderTest, ABoxWithNoBodyAnywhereStandsStillAndHoldsThingsUp) {
    Entity& shelf = wall("Shelf", {0, 0}, {4, 1});
    Entity& crate = box("Crate", {0, 2}, Body::Kind::Dynamic);
    steps(60);
    EXPECT_EQ(at(shelf), (Vec2{0, 0}));
    EXPECT_NEAR(at(crate).y, 1, 0.02f);
    // Null although the box holds up the crate: standing still takes no Body component.
    EXPECT_EQ(shelf.get<BoxCollider>()->attachedBody(), nullptr);
}

TEST_F(PhysicsColliderTest, ADisabledColliderLeavesTheSimulationAndComesBack) {
    Entity& floor = wall("Floor", {0, 0}, {4, 1});
    auto& floorBox = *floor.get<BoxCollider>();
    floorBox.setEnabled(false);
    EXPECT_FALSE(hits({0, 0}));
    EXPECT_FALSE(floorBox.inSimulation());
    floorBox.setEnabled(true);
    EXPECT_TRUE(hits({0, 0}));
}

TEST_F(PhysicsColliderTest, ChangingSizeOrOffsetMovesTheBoxOnItsBody) {
    Entity& crate = box("Crate", {0, 0}, Body::Kind::Static);
    auto& crateBox = *crate.get<BoxCollider>();
    crateBox.setOffset({5, 0});
    EXPECT_FALSE(hits({0, 0}));
    EXPECT_TRUE(hits({5, 0}));
    crateBox.setSize({4, 1});
    // With offset 5 and width 4 the box spans x from 3 to 7, so 6.9 is just inside; it shows that
    // the new size kept the offset.
    EXPECT_TRUE(hits({6.9f, 0}));
}

TEST_F(PhysicsColliderTest, ReparentingACollidersEntityMovesItToTheNewBody) {
    Entity& left = box("Left", {-5, 0}, Body::Kind::Static);
    Entity& right = box("Right", {5, 0}, Body::Kind::Static);
    Entity& part = scene.createEntity("Part", &left);
    part.setLocalPosition({0, 2, 0});
    auto& partBox = part.add<BoxCollider>();
    ASSERT_EQ(partBox.attachedBody(), left.get<Body>());

    // With false the local position (0, 2) is kept, so the part jumps from (-5, 2) to (5, 2) along
    // with its new parent.
    part.setParent(&right, false);
    EXPECT_EQ(partBox.attachedBody(), right.get<Body>());
    EXPECT_TRUE(hits({5, 2}));
    EXPECT_FALSE(hits({-5, 2}));
}

}  // namespace
}  // namespace physics_test
