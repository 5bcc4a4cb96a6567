// Drawing bodies between their last two physics steps, and leaving alone
// what per-frame code moves.
#include <gtest/gtest.h>

#include "platform/render/PoseInterpolator.hpp"

using namespace engine;

namespace {

constexpr uint64_t kBody = 1;

// A body moving 0.1 units a step: after step n it is at x = 0.1 n.
Pose2 bodyAfter(uint64_t steps) { return {{0.1f * static_cast<float>(steps), 0}, 0}; }

TEST(RenderPoseInterpolator, DrawsABodyBetweenItsLastTwoSteps) {
    PoseInterpolator poses;
    struct Pass {
        uint64_t steps;
        float fraction;
        float drawnX;
    };
    // 50 Hz physics on a 60 Hz screen: some frames step, one in six does not.
    const Pass passes[] = {
        {1, 0.2f, 0.1f},    // first sight: drawn where it is
        {2, 0.4f, 0.14f},   // between step 1 (0.1) and step 2 (0.2)
        {3, 0.6f, 0.26f},
        {3, 0.9f, 0.29f},   // no step: further along the same pair
        {4, 0.1f, 0.31f},
        {6, 0.5f, 0.55f},   // two steps in one frame: the blend spans both
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.steps);
        poses.beginPass(p.steps, p.fraction);
        EXPECT_NEAR(poses.drawnPose(kBody, bodyAfter(p.steps)).position.x, p.drawnX, 1e-5f);
        poses.endPass();
    }
}

TEST(RenderPoseInterpolator, TurnsTheShortWayRound) {
    PoseInterpolator poses;
    poses.beginPass(1, 0);
    poses.drawnPose(kBody, {{}, 350});
    poses.beginPass(2, 0.5f);
    EXPECT_NEAR(poses.drawnPose(kBody, {{}, 10}).rotation, 0, 1e-3f) << "through 0, not back through 180";
}

TEST(RenderPoseInterpolator, ATeleportIsNotSmoothed) {
    PoseInterpolator poses;
    poses.beginPass(1, 0);
    poses.drawnPose(kBody, {{0, 0}, 0});
    poses.beginPass(2, 0.5f);
    EXPECT_FLOAT_EQ(poses.drawnPose(kBody, {{8, 0}, 0}).position.x, 8);
}

TEST(RenderPoseInterpolator, SomethingMovedByPerFrameCodeIsDrawnWhereItIs) {
    PoseInterpolator poses;
    uint64_t steps = 0;
    float x = 0;
    for (int frame = 0; frame < 12; ++frame) {
        if (frame % 6 != 5) ++steps;  // a frame without a step shows who moves on their own
        x += 0.05f;
        poses.beginPass(steps, 0.5f);
        const float drawn = poses.drawnPose(kBody, {{x, 0}, 0}).position.x;
        if (frame >= 5) {
            EXPECT_FLOAT_EQ(drawn, x) << "frame " << frame;
        }
        poses.endPass();
    }
}

TEST(RenderPoseInterpolator, TwoRenderersOfOneEntityShareItsPose) {
    PoseInterpolator poses;
    poses.beginPass(1, 0);
    poses.drawnPose(kBody, bodyAfter(1));
    poses.drawnPose(kBody, bodyAfter(1));
    poses.endPass();
    poses.beginPass(2, 0.5f);
    const float first = poses.drawnPose(kBody, bodyAfter(2)).position.x;
    EXPECT_FLOAT_EQ(poses.drawnPose(kBody, bodyAfter(2)).position.x, first);
    EXPECT_NEAR(first, 0.15f, 1e-5f);
}

TEST(RenderPoseInterpolator, ForgetsWhatIsNoLongerDrawn) {
    PoseInterpolator poses;
    poses.beginPass(1, 0);
    poses.drawnPose(kBody, bodyAfter(1));
    poses.drawnPose(2, bodyAfter(1));
    poses.endPass();
    poses.beginPass(2, 0);
    poses.drawnPose(kBody, bodyAfter(2));
    poses.endPass();
    EXPECT_EQ(poses.trackedCount(), 1u);
}

}  // namespace
