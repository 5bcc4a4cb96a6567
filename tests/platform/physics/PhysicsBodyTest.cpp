// Bodies: gravity scale, drag, forces, kinds, sleep, activity and the shared
// friction material, each against what it should do to the motion.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

class PhysicsBodyTest : public PhysicsFixture {};

// Box2D integrates v' = (v + h*g*s) / (1 + h*c), then y' = y + h*v'.
TEST_F(PhysicsBodyTest, GravityScaleAndDragShapeTheFallAsTheStepFormulaSays) {
    struct Case {
        float gravityScale, drag;
    };
    const Vec2 g = physics.gravity();
    // The cases cover plain gravity, strong gravity, no gravity, and drag with weak and strong
    // pull.
    for (Case c : {Case{1, 0}, Case{40, 0}, Case{0, 0}, Case{1, 2}, Case{10, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "gravityScale " << c.gravityScale << ", drag " << c.drag);
        Entity& e = box("Falling", {0, 0}, Body::Kind::Dynamic);
        Body& b = bodyOf(e);
        b.setGravityScale(c.gravityScale);
        b.setLinearDrag(c.drag);
        const int n = 10;  // under Box2D's cap of 2 units a step, also at 40 times gravity
        steps(n);
        // The share of its velocity a body keeps in one step; without drag it is 1.
        const float r = 1 / (1 + kStep * c.drag);
        // The velocity after the first step from rest, the formula above with v = 0.
        const float a = kStep * g.y * c.gravityScale * r;
        double v = 0, y = 0;
        for (int i = 1; i <= n; ++i) {
            // From rest, step i gives a * (1 + r + ... + r^(i-1)), a geometric sum; for i = 2 the
            // closed form is a * (1 + r). Without drag r is 1 and the quotient would be 0 / 0, so
            // that case uses i * a.
            const double closed = c.drag == 0 ? i * a : a * (1 - std::pow(r, i)) / (1 - r);
            // The position moves by the new velocity, so the sum comes after it. Without drag, ten
            // steps give y = kStep * a * 55, as 1 + 2 + ... + 10 is 55.
            y += kStep * closed;
            v = closed;
        }
        // The tolerance grows with the value but never falls below 1e-3, which the case without
        // gravity needs because it expects 0.
        EXPECT_NEAR(b.velocity().y, v, 1e-3 * (1 + std::fabs(v)));
        EXPECT_NEAR(at(e).y, y, 1e-3 * (1 + std::fabs(y)));
        // The next case also starts at the origin. The box without gravity never leaves it, so
        // left alive it would overlap the one after.
        scene.destroy(e);
        endFrame();
    }
}

TEST_F(PhysicsBodyTest, AForceActsForOneStepAsForceTimesStepOverMass) {
    Entity& e = box("Pushed", {0, 0}, Body::Kind::Dynamic);
    Body& b = bodyOf(e);
    b.setGravityScale(0);
    b.setMass(2);
    // The force of 10 on a mass of 2 accelerates by 5, and one step of that is 5 * kStep.
    b.addForce({10, 0});
    steps(1);
    EXPECT_NEAR(b.velocity().x, 10 * kStep / 2, 1e-5);
    // Gravity is off, so the speed must hold; a force that stayed on would make it four times as
    // large by now.
    steps(3);
    EXPECT_NEAR(b.velocity().x, 10 * kStep / 2, 1e-5) << "forces are cleared after the step";
}

TEST_F(PhysicsBodyTest, MassComesFromDataWhateverTheSizeOfTheBox) {
    Entity& small = box("Small", {0, 0}, Body::Kind::Dynamic, {0.2f, 0.2f});
    Entity& large = box("Large", {5, 0}, Body::Kind::Dynamic, {3, 3});
    for (Entity* e : {&small, &large}) {
        bodyOf(*e).setGravityScale(0);
        // The areas are 0.04 and 9, so a mass taken from the size would make the speeds differ 225
        // times. Both reach 3, which is the impulse over a mass of 1.
        bodyOf(*e).addImpulse({3, 0});
    }
    steps(1);
    EXPECT_NEAR(bodyOf(small).velocity().x, 3, 1e-4);
    EXPECT_NEAR(bodyOf(large).velocity().x, 3, 1e-4);
}

TEST_F(PhysicsBodyTest, AFallingBodySwitchedToStaticStopsAndStays) {
    Entity& e = box("Block", {0, 10}, Body::Kind::Dynamic);
    steps(20);
    // Makes sure there is real speed to lose before the switch.
    ASSERT_LT(bodyOf(e).velocity().y, -1);
    bodyOf(e).setKind(Body::Kind::Static);
    const Vec2 stopped = at(e);
    steps(50);
    EXPECT_EQ(at(e), stopped);
    EXPECT_EQ(bodyOf(e).velocity(), Vec2{});
    // A static body no longer counts as moving.
    EXPECT_EQ(physics.stats().movingBodies, 0u);

    bodyOf(e).setKind(Body::Kind::Dynamic);
    steps(10);
    EXPECT_LT(at(e).y, stopped.y) << "dynamic again, it falls from where it stopped";
}

TEST_F(PhysicsBodyTest, ASleepingBodyWaitsUntilWoken) {
    Entity& e = box("Block", {0, 0}, Body::Kind::Dynamic);
    bodyOf(e).sleep();
    EXPECT_TRUE(bodyOf(e).isSleeping());
    // Gravity alone must not wake it, so its height stays exactly 0.
    steps(10);
    EXPECT_EQ(at(e).y, 0);
    bodyOf(e).wakeUp();
    steps(10);
    EXPECT_FALSE(bodyOf(e).isSleeping());
    EXPECT_LT(at(e).y, 0);
}

TEST_F(PhysicsBodyTest, ABodyOnAnInactiveEntityLeavesTheSimulationAndComesBackWithItsVelocity) {
    Entity& e = box("Block", {0, 0}, Body::Kind::Dynamic);
    bodyOf(e).setGravityScale(0);
    bodyOf(e).setVelocity({0, -2});
    steps(5);
    e.setActive(false);
    const Vec2 frozen = at(e);
    steps(10);
    EXPECT_EQ(at(e), frozen);
    // The box leaves along with the body: a query at the frozen spot finds nothing.
    EXPECT_TRUE(physics.overlapCircle(frozen, 0.1f).empty());

    e.setActive(true);
    steps(5);
    // No velocity is set again, so the distance of five steps at speed 2 proves that the old one
    // was kept.
    EXPECT_NEAR(at(e).y, frozen.y - 5 * kStep * 2, 1e-4);
}

TEST_F(PhysicsBodyTest, MovingTheEntityOfABodyThatCannotFallMovesTheBody) {
    struct Case {
        const char* what;
        bool withBody;
        Body::Kind kind;
    };
    // Without a Body the kind is unused; that floor is a bare collider.
    for (Case c : {Case{"static Body", true, Body::Kind::Static}, Case{"kinematic Body", true, Body::Kind::Kinematic},
                   Case{"no Body", false, Body::Kind::Static}}) {
        SCOPED_TRACE(c.what);
        Entity& floor = c.withBody ? box("Floor", {0, 0}, c.kind, {2, 1}) : wall("Floor", {0, 0}, {2, 1});
        floor.setPosition({10, 0, 0});
        // Asked before any step, so the move must reach the simulation at once.
        EXPECT_EQ(physics.overlapCircle({0, 0}, 0.1f).size(), 0u);
        EXPECT_EQ(physics.overlapCircle({10, 0}, 0.1f).size(), 1u);

        Entity& onOld = box("OnOld", {0, 1.5f}, Body::Kind::Dynamic, {0.5f, 0.5f});
        Entity& onNew = box("OnNew", {10, 1.5f}, Body::Kind::Dynamic, {0.5f, 0.5f});
        steps(60);
        EXPECT_LT(at(onOld).y, -1) << "nothing is left where the floor was";
        // The floor's top is at 0.5 and half the box is 0.25, so its centre rests at 0.75.
        EXPECT_NEAR(at(onNew).y, 0.75f, 0.02f) << "it lands where the floor is now";
        for (Entity* e : {&floor, &onOld, &onNew}) scene.destroy(e);
        endFrame();
    }
}

TEST_F(PhysicsBodyTest, ChangingASharedMaterialsFrictionReachesEveryBodyUsingIt) {
    wall("Ground", {0, 0}, {100, 1});
    auto slick = physics.sharedMaterial("slick", 0.8f);
    Entity& a = box("A", {-20, 1}, Body::Kind::Dynamic);
    Entity& b = box("B", {0, 1}, Body::Kind::Dynamic);
    Entity& own = box("Own", {20, 1}, Body::Kind::Dynamic);
    // Starts with the same friction as "slick" but in a material of its own, which makes this box
    // the control.
    bodyOf(own).material().setFriction(0.8f);
    for (Entity* e : {&a, &b}) bodyOf(*e).setMaterial(slick);
    // Without this, friction at the base could tip a box over and spoil the speeds compared below.
    for (Entity* e : {&a, &b, &own}) bodyOf(*e).setFixedRotation(true);
    steps(5);  // in contact with the ground before the change

    EXPECT_EQ(&bodyOf(a).material(), &bodyOf(b).material());
    // The contacts exist already, so the new friction has to reach pairs that are touching, not
    // just later ones.
    slick->setFriction(0);
    for (Entity* e : {&a, &b, &own}) bodyOf(*e).setVelocity({5, 0});
    steps(20);
    EXPECT_NEAR(bodyOf(a).velocity().x, 5, 0.01f);
    EXPECT_NEAR(bodyOf(b).velocity().x, 5, 0.01f);
    // Still at friction 0.8, it loses more than 1 of its 5 units of speed in 20 steps.
    EXPECT_LT(bodyOf(own).velocity().x, 4);
}

TEST_F(PhysicsBodyTest, DrawingPosesLieBetweenTheLastTwoSteps) {
    Entity& e = box("Falling", {0, 0}, Body::Kind::Dynamic);
    Body& b = bodyOf(e);
    steps(5);
    const Vec2 before = at(e);
    steps(1);
    const Vec2 now = at(e);
    ASSERT_LT(now.y, before.y);
    // 0 stands for the pose before the last step and 1 for the pose after it; 0.5 is the middle of
    // the two.
    EXPECT_EQ(b.poseBetweenSteps(0).position, before);
    EXPECT_EQ(b.poseBetweenSteps(1).position, now);
    EXPECT_NEAR(b.poseBetweenSteps(0.5f).position.y, (before.y + now.y) / 2, 1e-5);

    e.setPosition({3, 3, 0});  // a jump: nothing in between to draw
    // Setting the position moves both ends of the span, or the body would be drawn sliding to its
    // new place.
    EXPECT_EQ(b.poseBetweenSteps(0).position, (Vec2{3, 3}));
    steps(1);
    b.sleep();
    steps(1);
    // A step without movement must still bring the earlier pose up to date, or the last bit of
    // falling would be drawn again.
    EXPECT_EQ(b.poseBetweenSteps(0).position, at(e)) << "it did not move in the last step";
}

// A box dropped mostly beyond a ledge's edge tips over it, unless its
// rotation is frozen.
TEST_F(PhysicsBodyTest, FrozenRotationKeepsABoxFromTippingOverAnEdge) {
    // The ledge spans x from -1 to 0 with its top at 0. The box's centre, at 0.4, is beyond the
    // edge, so only its leftmost 0.1 is supported. The second pair is the same, 10 units to the
    // right.
    wall("Ledge", {-0.5f, -0.5f}, {1, 1});
    wall("FarLedge", {9.5f, -0.5f}, {1, 1});
    Entity& free = box("Free", {0.4f, 0.6f}, Body::Kind::Dynamic);
    Entity& frozen = box("Frozen", {10.4f, 0.6f}, Body::Kind::Dynamic);
    bodyOf(frozen).setFixedRotation(true);
    bodyOf(frozen).setAngularVelocity(90);  // ignored while frozen
    steps(30);
    EXPECT_LT(free.eulerAngles().z, -5) << "it tips clockwise off the edge";
    EXPECT_EQ(frozen.eulerAngles().z, 0);
}

}  // namespace
}  // namespace physics_test
