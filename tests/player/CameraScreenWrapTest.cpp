// Wrapping past the sides of the play area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/Entity.hpp"
#include "player/ScreenWrap.hpp"
#include "support/TestGame.hpp"

namespace {

using engine::Vec3;

// The tests put a ScreenWrap component on an entity, run frames and compare the result with
// numbers worked out by hand. Two of them cover the move across the play area and the margin
// beyond its sides, the other two where the sides come from. A frame runs first in each test,
// since the margin and the sides are worked out by the component at run time.
struct WrapCase {
    float x;
    Vec3 after;
};

TEST(CameraScreenWrap, AnEntityPastOneSideLandsOnTheOtherSidesThreshold) {
    // With sides at -3 and 3 and a margin of 1, the thresholds are -4 and 4. Standing exactly on
    // one is not past it: -4 stays with z 2, while -4.01 goes to 4 with z 0.
    const std::vector<WrapCase> cases = {
        {-4.01f, {4, 7, 0}}, {4.01f, {-4, 7, 0}},  // wrapped: z goes to the play plane
        {-3.99f, {-3.99f, 7, 2}}, {3.99f, {3.99f, 7, 2}}, {-4, {-4, 7, 2}}, {4, {4, 7, 2}},
    };
    for (const WrapCase& c : cases) {
        quimbly::test::TestGame t;
        t.loadInline(R"({ "entities": [ { "name": "Ghost", "components": [
            { "type": "ScreenWrap", "leftConstraint": -3, "rightConstraint": 3 } ] } ] })");
        t.frames(1);
        t.entity("Ghost").setPosition({c.x, 7, 2});
        t.frames(1);
        const Vec3 at = t.entity("Ghost").position();
        EXPECT_FLOAT_EQ(at.x, c.after.x) << c.x;
        EXPECT_FLOAT_EQ(at.y, c.after.y) << c.x;
        EXPECT_FLOAT_EQ(at.z, c.after.z) << c.x;
        // A wrapped entity lands exactly on the far threshold, so a second frame must leave it
        // there or it would flip sides forever.
        t.frames(1);
        EXPECT_FLOAT_EQ(t.entity("Ghost").position().x, c.after.x) << c.x << ": does not wrap back";
    }
}

TEST(CameraScreenWrap, TheMarginIsTheEntitysWidthPlusTheOffset) {
    quimbly::test::TestGame t;
    // The buffer of 9 in the scene data must be overwritten, and the parent's scale must count: 2
    // * 0.75 = 1.5.
    t.loadInline(R"({ "entities": [ { "name": "Parent", "scale": 2, "children": [
        { "name": "Ghost", "scale": [0.75, 1, 1], "components": [
            { "type": "ScreenWrap", "bufferScaleOffset": 0.5, "buffer": 9 } ] } ] } ] })");
    t.frames(1);
    EXPECT_FLOAT_EQ(t.component<ScreenWrap>("Parent/Ghost").buffer, 2.0f);  // world width 1.5, + 0.5
}

// The main camera at z = -16 with a 60 degree view on a 450 x 800 screen
// sees 16 tan 30 * 450 / 800 to each side on the plane z = 0.
TEST(CameraScreenWrap, TheSidesMayComeFromTheMainCamerasView) {
    quimbly::test::TestGame t;
    t.loadInline(R"({ "entities": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 40, -16], "components": [ { "type": "Camera" } ] },
      { "name": "Ghost", "components": [ { "type": "ScreenWrap", "overrideConstraintByScreenSize": true } ] } ] })");
    t.frames(1);
    const ScreenWrap& wrap = t.component<ScreenWrap>("Ghost");
    // This comes to about 5.196.
    const float halfWidth = 16 * std::tan(30 * 3.14159265f / 180) * 450 / 800;
    EXPECT_NEAR(wrap.leftConstraint, -halfWidth, 1e-3);
    EXPECT_NEAR(wrap.rightConstraint, halfWidth, 1e-3);
}

TEST(CameraScreenWrap, WithoutACameraTheSidesFromSceneDataStay) {
    quimbly::test::TestGame t;
    // The uneven sides -2 and 5 would expose a computed, symmetric pair.
    t.loadInline(R"({ "entities": [ { "name": "Ghost", "components": [
        { "type": "ScreenWrap", "overrideConstraintByScreenSize": true, "leftConstraint": -2, "rightConstraint": 5 } ] } ] })");
    t.frames(1);
    EXPECT_FLOAT_EQ(t.component<ScreenWrap>("Ghost").leftConstraint, -2);
    EXPECT_FLOAT_EQ(t.component<ScreenWrap>("Ghost").rightConstraint, 5);
}

}  // namespace
