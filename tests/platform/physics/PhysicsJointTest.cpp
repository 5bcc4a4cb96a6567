// The fixed joint: holds, breaks above its force, follows what it holds.
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

// Hangs bodies on fixed joints, steps the world and compares where they end up with what the joint
// says of itself. With no connected body set, the joint holds its body to the world. It can end by
// overload, by being disabled or by losing the held body, and the last of these must not count as
// broken. Steps are 0.02 s, so steps(50) is one second.
class PhysicsJointTest : public PhysicsFixture {};

// A body of mass 1 hung on the world pulls on its joint with about 9.81.
TEST_F(PhysicsJointTest, AJointHoldsBelowItsBreakForceAndBreaksAboveIt) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    for (Case c : {Case{20, false}, Case{5, true}}) {
        SCOPED_TRACE(testing::Message() << "break force " << c.breakForce);
        Entity& hung = box("Hung", {0, 0}, Body::Kind::Dynamic);
        auto& joint = hung.add<FixedJoint>();
        joint.setBreakForce(c.breakForce);
        ASSERT_TRUE(joint.joined());

        steps(50);
        EXPECT_EQ(joint.broken(), c.breaks);
        EXPECT_EQ(joint.joined(), !c.breaks);
        EXPECT_EQ(joint.enabled(), !c.breaks);
        if (c.breaks) {
            // A free fall of one second covers about 4.9 units, so -1 leaves ample room for steps
            // spent before the break.
            EXPECT_LT(at(hung).y, -1);
        } else {
            EXPECT_NEAR(at(hung).y, 0, 0.01f);
            EXPECT_NEAR(joint.reactionForce().length(), 9.81f, 0.1f);
        }
        // Both cases start at the origin, so the first body has to be gone before the second is
        // made.
        scene.destroy(hung);
        endFrame();
    }
}

TEST_F(PhysicsJointTest, ABrokenJointEnabledAgainHoldsAfresh) {
    Entity& hung = box("Hung", {0, 0}, Body::Kind::Dynamic);
    auto& joint = hung.add<FixedJoint>();
    joint.setBreakForce(5);
    steps(10);
    ASSERT_TRUE(joint.broken());

    // Raised first, since the weight of 9.81 would exceed the old limit of 5 again.
    joint.setBreakForce(100);
    joint.setEnabled(true);
    EXPECT_FALSE(joint.broken());
    // The body has already dropped a little, so the reference is its present height, not 0.
    const float y = at(hung).y;
    steps(20);
    EXPECT_NEAR(at(hung).y, y, 0.01f) << "held where it was when enabled";
}

TEST_F(PhysicsJointTest, AJointedBodyRidesTheFallingBodyItHolds) {
    Entity& block = box("Block", {0, 10}, Body::Kind::Dynamic);
    Entity& climber = box("Climber", {1, 10}, Body::Kind::Dynamic, {0.5f, 0.5f});
    bodyOf(climber).setGravityScale(0);
    for (Entity* e : {&block, &climber}) bodyOf(*e).setFixedRotation(true);
    auto& hold = climber.add<FixedJoint>();
    hold.setEnabled(false);
    hold.setConnectedBody(&bodyOf(block));
    EXPECT_FALSE(hold.joined()) << "a disabled joint holds nothing";
    hold.setEnabled(true);

    steps(30);
    // Only the block has weight, but it moves two masses: 30 steps are 0.6 s, and at 4.905 the
    // fall is about 0.88, to roughly 9.12.
    EXPECT_LT(at(block).y, 9.5f) << "carrying the climber, it falls at half the rate";
    EXPECT_NEAR(at(climber).y, at(block).y, 0.02f);
    EXPECT_NEAR(at(climber).x - at(block).x, 1, 0.02f);

    hold.setEnabled(false);
    const float y = at(climber).y;
    const float vy = bodyOf(climber).velocity().y;
    steps(10);
    EXPECT_NEAR(at(climber).y, y + 10 * kStep * vy, 0.02f) << "let go, it coasts without gravity";
}

TEST_F(PhysicsJointTest, DestroyingTheHeldBodyEndsTheJointWithoutBreakingIt) {
    Entity& block = box("Block", {0, 0}, Body::Kind::Static);
    Entity& climber = box("Climber", {1, 0}, Body::Kind::Dynamic, {0.5f, 0.5f});
    auto& hold = climber.add<FixedJoint>();
    hold.setConnectedBody(&bodyOf(block));
    steps(10);
    ASSERT_TRUE(hold.joined());

    scene.destroy(block);
    endFrame();
    EXPECT_FALSE(hold.joined());
    EXPECT_FALSE(hold.broken());
    steps(20);
    // Free for 0.4 s, the climber falls about 0.78.
    EXPECT_LT(at(climber).y, -0.5f);
}

}  // namespace
}  // namespace physics_test
