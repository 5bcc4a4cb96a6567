// The run camera following the character: its spring, its limits, its two
// smoothing times and the search for a character that is not there yet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/Camera2DFollow.hpp"
#include "support/TestGame.hpp"

namespace {

using engine::Vec3;

// The camera starts 0.8 above the character, looking at it from z = -16.
std::string sceneWith(const std::string& followFields, bool withPlayer = true) {
    std::string player = withPlayer ? R"(, { "name": "Player", "tag": "Player" })" : "";
    return R"({ "entities": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 0.8, -16], "components": [
          { "type": "Camera" }, { "type": "Camera2DFollow")" + followFields + R"( } ] })" + player + "] }";
}

class CameraFollow : public testing::Test {
protected:
    void load(const std::string& followFields = "", bool withPlayer = true) {
        t.loadInline(sceneWith(followFields, withPlayer));
    }
    engine::Entity& camera() { return t.entity("Cam"); }
    Camera2DFollow& follow() { return t.component<Camera2DFollow>("Cam"); }
    void placePlayer(Vec3 p) { t.entity("Player").setPosition(p); }

    quimbly::test::TestGame t;
};

struct LimitCase {
    const char* name;
    const char* fields;
    Vec3 target;
    Vec3 camera;  // where the camera comes to rest
};

TEST_F(CameraFollow, TheCameraComesToRestOnTheCharacterWithinItsLimits) {
    const std::vector<LimitCase> cases = {
        {"in range: the view is 0.8 above", "", {0.5f, 2, 0}, {0.5f, 2.8f, -16}},
        {"above the top: held at 5 + 0.8", "", {0, 100, 0}, {0, 5.8f, -16}},
        {"below the bottom: never below 0", "", {0, -50, 0}, {0, 0, -16}},
        {"left of the left limit", "", {-10, 2, 0}, {-1, 2.8f, -16}},
        {"right of a right limit", R"(, "xMaxValue": 3)", {10, 2, 0}, {3, 2.8f, -16}},
        {"x and y locked", R"(, "lockX": true, "xLockValue": 2, "lockY": true, "yLockValue": 1.5)", {-0.5f, 4, 0},
         {2, 2.3f, -16}},
        {"a raised floor", R"(, "yMinValue": 3, "yMaxValue": 50)", {0, 1, 0}, {0, 3, -16}},
    };
    for (const LimitCase& c : cases) {
        load(c.fields);
        placePlayer(c.target);
        t.physicsSteps(1000);  // 20 s: the spring has long settled
        const Vec3 at = camera().position();
        EXPECT_NEAR(at.x, c.camera.x, 1e-3) << c.name;
        EXPECT_NEAR(at.y, c.camera.y, 1e-3) << c.name;
        EXPECT_NEAR(at.z, c.camera.z, 1e-3) << c.name;
    }
}

TEST_F(CameraFollow, TheCameraNeverShowsBelowTheFloorWhileFollowing) {
    load();
    placePlayer({0, -30, 0});
    for (int i = 0; i < 200; ++i) {
        t.physicsSteps(1);
        ASSERT_GE(camera().position().y, 0.0f) << "step " << i;
    }
}

// A critically damped spring with smoothing time T covers a jump of d by
// d * (1 - (1 + 2t/T) e^(-2t/T)) after t seconds, and never passes the goal.
TEST_F(CameraFollow, TheSpringClosesAJumpLikeACriticallyDampedSpringWithoutOvershoot) {
    load(R"(, "yMaxValue": 100)");
    placePlayer({0, 4, 0});
    float last = camera().position().y;
    for (int step = 1; step <= 100; ++step) {
        t.physicsSteps(1);
        const float y = camera().position().y;
        ASSERT_GE(y, last) << "step " << step;
        ASSERT_LE(y, 4.8f) << "step " << step;
        last = y;
        if (step == 50) {
            const float left = 4 * (1 + 2.0f) * std::exp(-2.0f);  // after 1 s with T = 1
            EXPECT_NEAR(4.8f - y, left, 0.02f);
        }
    }
}

TEST_F(CameraFollow, OutOfViewTheOtherSmoothingTimeTakesOverWithinOneSecond) {
    load(R"(, "dampingOnScreen": 1, "dampingOffScreen": 0.25)");
    placePlayer({0, 100, 0});  // far above the top limit: out of view for good
    t.physicsSteps(1);
    EXPECT_FALSE(follow().onScreenLastTick);
    EXPECT_FLOAT_EQ(follow().dampingCurrent, 1) << "the change itself blends by 0";
    t.physicsSteps(25);  // half a second
    EXPECT_LT(follow().dampingCurrent, 1);
    EXPECT_GT(follow().dampingCurrent, 0.25f);
    t.physicsSteps(26);  // one second after the change
    EXPECT_FLOAT_EQ(follow().dampingCurrent, 0.25f);
    placePlayer({0, 2, 0});
    t.physicsSteps(1);
    EXPECT_TRUE(follow().onScreenLastTick);
    t.physicsSteps(51);
    EXPECT_FLOAT_EQ(follow().dampingCurrent, 1);
}

TEST_F(CameraFollow, WithoutACharacterTheCameraWaitsAndLooksAgainEveryHalfSecond) {
    load("", false);
    const Vec3 start = camera().position();
    t.seconds(0.1f);
    t.scene().createEntity("Player").setTag("Player");
    t.entity("Player").setPosition({0, 3, 0});
    t.seconds(0.3f);
    EXPECT_FALSE(follow().target.alive()) << "the next look is half a second after the first";
    EXPECT_EQ(camera().position(), start);
    t.seconds(0.2f);
    EXPECT_TRUE(follow().target.alive());

    // Found late, the character is still seen from the camera's own depth.
    t.seconds(5);
    EXPECT_NEAR(camera().position().z, -16, 1e-3);
    EXPECT_NEAR(camera().position().y, 3.8f, 1e-2);
}

TEST_F(CameraFollow, SwitchedOnAgainTheCameraGoesOnFromWhereItWasPut) {
    load(R"(, "yMaxValue": 100)");
    t.physicsSteps(10);
    follow().setEnabled(false);
    camera().setPosition({0, 5.5f, -16});  // the menu places the camera
    follow().setEnabled(true);
    t.physicsSteps(1);
    EXPECT_NEAR(camera().position().y, 5.5f, 0.1f);
}

TEST_F(CameraFollow, TheCameraLeavesItsParentOnStart) {
    t.loadInline(R"({ "entities": [
      { "name": "Rig", "position": [3, 0, 0], "children": [
          { "name": "Cam", "tag": "MainCamera", "position": [0, 0.8, -16], "components": [
              { "type": "Camera" }, { "type": "Camera2DFollow" } ] } ] },
      { "name": "Player", "tag": "Player", "position": [3, 0, 0] } ] })");
    engine::Entity& cam = t.entity("Rig/Cam");
    t.physicsSteps(1);
    EXPECT_EQ(cam.parent(), nullptr);
    EXPECT_NEAR(cam.position().x, 3, 1e-4);
}

}  // namespace
