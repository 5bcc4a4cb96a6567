// The one-way effector: which side lets through, with the surface on the
// platform or on the mover's feet, and turning it while standing.
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

class PhysicsEffectorTest : public PhysicsFixture {
protected:
    // A mover without gravity sent at a platform from above or below.
    struct Scenario {
        Entity* platform;
        Entity* mover;
    };
    Scenario sendAtPlatform(bool fromAbove, bool surfaceOnMover, float rotationalOffset) {
        Entity& platform = wall("Platform", {0, 0}, {4, 0.5f});
        Entity& mover = box("Mover", {0, fromAbove ? 2.0f : -2.0f}, Body::Kind::Dynamic, {0.5f, 0.5f});
        bodyOf(mover).setGravityScale(0);
        bodyOf(mover).setFixedRotation(true);
        bodyOf(mover).setVelocity({0, fromAbove ? -5.0f : 5.0f});
        Entity& surface = surfaceOnMover ? mover : platform;
        surface.get<BoxCollider>()->setUsedByEffector(true);
        surface.add<OneWayEffector>().setRotationalOffset(rotationalOffset);
        return {&platform, &mover};
    }
};

TEST_F(PhysicsEffectorTest, PassesFromOneSideOnly) {
    struct Case {
        bool surfaceOnMover;
        float offset;
        bool fromAbove;
        bool passes;
    };
    const Case cases[] = {
        // On the platform: 0 holds what comes from above.
        {false, 0, true, false},
        {false, 0, false, true},
        {false, 180, true, true},
        {false, 180, false, false},
        // On the mover's feet: 180 stands on what is below and rises through what is above.
        {true, 180, true, false},
        {true, 180, false, true},
        {true, 0, true, true},
        {true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.surfaceOnMover ? "on the mover" : "on the platform") << ", offset "
                                        << c.offset << (c.fromAbove ? ", from above" : ", from below"));
        Scenario s = sendAtPlatform(c.fromAbove, c.surfaceOnMover, c.offset);
        steps(50);  // 5 units: through and beyond, or stopped at the surface
        const float y = at(*s.mover).y;
        if (c.passes) EXPECT_GT(std::abs(y), 2.5f) << "y " << y;
        else EXPECT_NEAR(std::abs(y), 0.5f, 0.05f) << "y " << y;
        scene.destroy(s.platform);
        scene.destroy(s.mover);
        endFrame();
    }
}

TEST_F(PhysicsEffectorTest, ARotatedPlatformsSurfaceTurnsWithIt) {
    Scenario s = sendAtPlatform(false, false, 0);
    s.platform->setEulerAngles({0, 0, 180});  // its up now points down
    steps(50);
    EXPECT_NEAR(at(*s.mover).y, -0.5f, 0.05f);
}

// Standing on a block with the feet surface facing down, then turning it to
// face up: the mover sinks through at once.
TEST_F(PhysicsEffectorTest, TurningTheSurfaceUnderAStandingBodyLetsItSink) {
    wall("Block", {0, 0}, {2, 1});
    Entity& mover = box("Mover", {0, 1.5f}, Body::Kind::Dynamic, {0.5f, 0.5f});
    bodyOf(mover).setFixedRotation(true);
    mover.get<BoxCollider>()->setUsedByEffector(true);
    auto& effector = mover.add<OneWayEffector>();
    effector.setRotationalOffset(180);
    steps(50);
    ASSERT_NEAR(at(mover).y, 0.75f, 0.02f);

    effector.setRotationalOffset(0);
    steps(5);
    EXPECT_LT(at(mover).y, 0.72f);
    effector.setRotationalOffset(180);  // half-way through: it keeps sinking
    steps(50);
    EXPECT_LT(at(mover).y, -1);
}

// A body that rises into a one-way platform and stalls above its middle falls
// back down through it instead of being pushed out on top.
TEST_F(PhysicsEffectorTest, ABodyThatStallsHalfWayThroughFallsBackTheWayItCame) {
    Entity& platform = wall("Platform", {0, 0}, {4, 1});
    platform.get<BoxCollider>()->setUsedByEffector(true);
    platform.add<OneWayEffector>();
    Entity& mover = box("Mover", {0, -2}, Body::Kind::Dynamic, {0.5f, 0.5f});
    bodyOf(mover).setFixedRotation(true);
    bodyOf(mover).setVelocity({0, std::sqrt(2 * 9.81f * 2.2f)});  // peaks at y = 0.2
    float peak = -2;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        peak = std::max(peak, at(mover).y);
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 0.5f);
    EXPECT_LT(at(mover).y, -1);
}

TEST_F(PhysicsEffectorTest, PassingThroughGivesNoContactHooks) {
    Scenario s = sendAtPlatform(false, false, 0);
    auto& log = s.mover->add<HookRecorder>();
    steps(50);
    EXPECT_EQ(log.contactBegins + log.contactStays + log.contactEnds, 0);
}

}  // namespace
}  // namespace physics_test
