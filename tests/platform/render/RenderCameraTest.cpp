// The camera's conversions between world, viewport and screen, which game
// code uses for touches, on-screen tests and the screen edges.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Letterbox.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;

namespace {

// Converts points between world, viewport and screen and compares them with values worked out from
// the field of view. Screen points are pixels counted from the bottom left and viewport points run
// from 0 to 1 across the view; in both, z is the distance along the view. CameraView does this
// from plain values, while the Camera component takes its position from its entity. The last test
// fits the same portrait canvas into windows of other shapes.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The camera stands at z = -16 looking towards positive z, so a depth of 16 means the plane z = 0
// throughout these tests.
CameraView gameCamera() {
    CameraView v;
    v.position = {1.5f, 6.75f, -16};
    v.fieldOfView = 60;
    v.screenSize = {450, 800};
    return v;
}

TEST(RenderCamera, ScreenCentreLooksAtTheCameraOnThePlane) {
    const CameraView v = gameCamera();
    expectNear(v.screenToWorld({225, 400, 16}), {1.5f, 6.75f, 0});
    expectNear(v.worldToScreen({1.5f, 6.75f, 0}), {225, 400, 16});
}

TEST(RenderCamera, EdgesOfTheScreenFollowTheFieldOfView) {
    const CameraView v = gameCamera();
    // Half the visible height at depth 16 is tan(30°) * 16, about 9.24. Half the width is that
    // times 0.5625, about 5.2.
    const float half = std::tan(30 * kDegToRad) * 16;
    const float aspect = 450.0f / 800.0f;
    expectNear(v.screenToWorld({225, 800, 16}), {1.5f, 6.75f + half, 0});
    expectNear(v.screenToWorld({225, 0, 16}), {1.5f, 6.75f - half, 0});
    expectNear(v.screenToWorld({0, 400, 16}), {1.5f - half * aspect, 6.75f, 0});
    // The second argument is the world z of the plane, not a depth: 0 here means the same plane as
    // 16 above.
    expectNear(v.viewportToPlane({1, 1}, 0), {1.5f + half * aspect, 6.75f + half, 0});
}

TEST(RenderCamera, ConversionsRoundTrip) {
    struct Case {
        const char* what;
        float roll;
        Rect viewport;
        Vec3 screen;
    };
    // The last case lies off the screen on purpose: conversions must not clamp, or -200 and 1200
    // would not come back.
    const Case cases[] = {
        {"corner at the plane's depth", 0, {0, 0, 1, 1}, {0, 0, 16}},
        {"off-centre, nearer", 0, {0, 0, 1, 1}, {100, 650, 5}},
        {"farther than the plane", 0, {0, 0, 1, 1}, {400, 20, 40}},
        {"turned camera", 30, {0, 0, 1, 1}, {320, 180, 16}},
        {"letterboxed viewport", 0, {0, 0.125f, 1, 0.75f}, {50, 500, 16}},
        {"outside the screen", -15, {0.1f, 0, 0.8f, 1}, {-200, 1200, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraView v = gameCamera();
        v.roll = c.roll;
        v.viewport = c.viewport;
        const Vec3 world = v.screenToWorld(c.screen);
        // At depth 16 a world unit is about 43 pixels, so the same rounding error weighs more here
        // than in the world comparison below.
        expectNear(v.worldToScreen(world), c.screen, 2e-3f);
        expectNear(v.viewportToWorld(v.worldToViewport(world)), world, 2e-4f);
        // This holds for the turned cameras too, since roll turns about the view axis and leaves
        // depth alone.
        EXPECT_NEAR(world.z - v.position.z, c.screen.z, 1e-4f) << "depth is the distance along the view";
    }
}

TEST(RenderCamera, ViewportCoordinatesTellWhatIsInView) {
    const CameraView v = gameCamera();
    const Vec3 inside = v.worldToViewport({1.5f, 8, 0});
    EXPECT_GT(inside.x, 0);
    EXPECT_LT(inside.x, 1);
    EXPECT_GT(inside.y, 0.5f);
    EXPECT_LT(inside.y, 1);
    EXPECT_FLOAT_EQ(inside.z, 16);
    // The top edge at this depth is 6.75 + 9.24, about 15.99, so 20 is beyond it.
    EXPECT_GT(v.worldToViewport({1.5f, 20, 0}).y, 1) << "above the top edge";
    // The point is on the view axis, so x and y would not give it away; only the depth of -4 does.
    EXPECT_LT(v.worldToViewport({1.5f, 6.75f, -20}).z, 0) << "behind the camera";
}

TEST(RenderCamera, ANarrowerViewportKeepsTheVerticalFieldOfView) {
    CameraView v = gameCamera();
    v.viewport = {0, 0.125f, 1, 0.75f};  // bars above and below
    const float half = std::tan(30 * kDegToRad) * 16;
    expectNear(v.viewportToPlane({0.5f, 1}, 0), {1.5f, 6.75f + half, 0});
    // The viewport starts at 0.125 * 800 = 100 pixels and is 600 high, so its top edge is at 700
    // and not at 800.
    expectNear(v.worldToScreen({1.5f, 6.75f + half, 0}), {225, 700, 16});
}

TEST(RenderCamera, TheMainCameraIsTheOneTaggedMainCamera) {
    Scene scene;
    Entity& other = scene.createEntity("Other");
    other.add<Camera>();
    // A camera without the tag is not taken as a substitute.
    EXPECT_EQ(Camera::main(scene), nullptr);
    Entity& e = scene.createEntity("Main");
    e.setTag("MainCamera");
    e.setPosition({0, 3, -16});
    Camera& cam = e.add<Camera>();
    ASSERT_EQ(Camera::main(scene), &cam);
    expectNear(cam.screenToWorld({225, 400, 16}), {0, 3, 0});
    // Moved after the camera was added, so a position remembered from that time would fail the
    // next check.
    e.setPosition({2, 5, -16});
    expectNear(cam.screenToWorld({225, 400, 16}), {2, 5, 0});  // it follows its entity
}

TEST(RenderLetterbox, FitsThePortraitCanvasWithBars) {
    struct Case {
        const char* what;
        Vec2 output;
        float scale;
        Rect area;
    };
    // The scale is the smaller of the two ratios. For 1000 by 800 these are 2.22 and 1, so the
    // canvas stays 450 wide and the spare 550 is split into bars of 275.
    const Case cases[] = {
        {"exact", {450, 800}, 1, {0, 0, 450, 800}},
        {"twice", {900, 1600}, 2, {0, 0, 900, 1600}},
        {"wide window: bars left and right", {1000, 800}, 1, {275, 0, 450, 800}},
        {"tall window: bars above and below", {450, 1000}, 1, {0, 100, 450, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Letterbox box({450, 800}, c.output);
        EXPECT_FLOAT_EQ(box.scale(), c.scale);
        EXPECT_EQ(box.outputArea(), c.area);
        // The canvas's bottom-left is the area's bottom-left in top-down output pixels.
        const Vec2 corner = box.toOutput({0, 0});
        EXPECT_FLOAT_EQ(corner.x, c.area.x);
        // Canvas y runs up and output y runs down: in the tall window canvas 0 lands at 100 + 800
        // = 900.
        EXPECT_FLOAT_EQ(corner.y, c.area.y + c.area.h);
        const Vec2 back = box.toCanvas(box.toOutput({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
    }
}

}  // namespace
