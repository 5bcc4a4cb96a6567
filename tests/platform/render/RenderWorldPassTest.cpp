// The world pass: what the main camera sees, in which order, where.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;

namespace {

// Draws shapes through the main camera and reads the draw list back to check order, culling and
// placement. Each shape gets its own red value, which serves as its identity: drawnReds draws a
// frame and lists the reds in drawing order, with the black background as the leading 0. Tests
// compare that list with an expected one, so a missing value means a shape was skipped.
class RenderWorldPass : public ::testing::Test {
protected:
    void SetUp() override {
        Entity& cam = scene.createEntity("Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -16});
        camera = &cam.add<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }

    ShapeRenderer& shape(const char* name, float red, Vec3 position = {}, int order = 0) {
        Entity& e = scene.createEntity(name);
        e.setPosition(position);
        auto& r = e.add<ShapeRenderer>();
        r.color = {red, 0, 0, 1};
        r.order = order;
        return r;
    }

    // The red values of the fills in the order drawn, each listed once.
    std::vector<float> drawnReds() {
        graphics.drawFrame(scene, 0, 0, 1);
        std::vector<float> reds;
        // Runs of equal red collapse into one entry, so neighbouring shapes need different reds to
        // be told apart. Vertices with zero alpha are passed over.
        for (const DrawVertex& v : graphics.drawList().vertices())
            if (v.color.a > 0 && (reds.empty() || reds.back() != v.color.r)) reds.push_back(v.color.r);
        return reds;
    }

    Scene scene;
    Camera* camera = nullptr;
    Graphics graphics;
};

TEST_F(RenderWorldPass, FarThingsFirstThenByOrderThenByCreation) {
    shape("A", 0.1f);
    shape("B", 0.2f, {0, 0, 1}, 5);
    shape("C", 0.3f, {}, 2);
    shape("D", 0.4f);
    shape("E", 0.5f, {0, 0, -1}, -3);
    // B is farthest at z = 1, so its order of 5 does not hold it back. At z = 0 come A and D,
    // order 0 in creation order, then C with order 2. E is nearest and comes last despite order
    // -3.
    const std::vector<float> expected{0, 0.2f, 0.1f, 0.4f, 0.3f, 0.5f};  // background first
    EXPECT_EQ(drawnReds(), expected);
}

TEST_F(RenderWorldPass, TheRendererZMovesItInDepth) {
    shape("Front", 0.1f);
    // Created second, this would be drawn last at equal depth; the renderer's own z of 2 moves it
    // behind although its entity stays at z = 0.
    shape("Back", 0.2f).z = 2;
    EXPECT_EQ(drawnReds(), (std::vector<float>{0, 0.2f, 0.1f}));
}

TEST_F(RenderWorldPass, SkipsWhatCannotBeSeen) {
    shape("Seen", 0.1f);
    shape("Disabled", 0.2f).setEnabled(false);
    shape("Inactive", 0.3f).entity().setActive(false);
    shape("FarAway", 0.4f, {100, 0, 0});
    shape("BehindTheCamera", 0.5f, {0, 0, -20});
    EXPECT_EQ(drawnReds(), (std::vector<float>{0, 0.1f}));
    // The background appears in the reds but is not counted here.
    EXPECT_EQ(graphics.world().drawnCount(), 1);
}

TEST_F(RenderWorldPass, NoMainCameraDrawsNothing) {
    shape("A", 0.1f);
    // The camera is still there and active; losing the tag alone is enough to stop even the
    // background.
    camera->entity().setTag("Untagged");
    graphics.drawFrame(scene, 0, 0, 1);
    EXPECT_TRUE(graphics.drawList().vertices().empty());
}

TEST_F(RenderWorldPass, AShapeLandsWhereTheCameraProjectsIt) {
    ShapeRenderer& r = shape("Block", 0.5f, {1, 2, 0});
    r.size = {1, 1};
    graphics.drawFrame(scene, 0, 0, 1);
    // A 1 by 1 square centred on (1, 2) reaches from (0.5, 1.5) to (1.5, 2.5).
    const Vec3 lo = camera->worldToScreen({0.5f, 1.5f, 0}), hi = camera->worldToScreen({1.5f, 2.5f, 0});
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    // Takes just the fully opaque vertices in this shape's red, so the background and partly
    // transparent vertices cannot stretch the box.
    for (const DrawVertex& v : graphics.drawList().vertices())
        if (v.color.r == 0.5f && v.color.a == 1) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
    EXPECT_NEAR(x0, lo.x, 1e-3f);
    EXPECT_NEAR(y0, lo.y, 1e-3f);
    EXPECT_NEAR(x1, hi.x, 1e-3f);
    EXPECT_NEAR(y1, hi.y, 1e-3f);
}

TEST_F(RenderWorldPass, AnAnimatorCanHideAChildWithoutTouchingIt) {
    ShapeRenderer& parent = shape("Sign", 0.1f);
    Entity& text = scene.createEntity("Text", &parent.entity());
    auto& textShape = text.add<ShapeRenderer>();
    textShape.color = {0.2f, 0, 0, 1};
    auto& animator = parent.entity().add<Animator>();
    AnimatorRule rule;
    rule.when = "paused";
    rule.tween = AnimatorRule::Tween::visibility;
    rule.target = "Text";
    // With no duration a single update carries the change through, so one call before each draw is
    // enough.
    rule.duration = 0;
    animator.rules.push_back(rule);

    // "paused" has not been set yet and counts as false, so this update hides the child while the
    // parent stays visible.
    animator.update(0.1f);
    EXPECT_EQ(drawnReds(), (std::vector<float>{0, 0.1f})) << "shown only while paused";
    animator.setBool("paused", true);
    animator.update(0.1f);
    EXPECT_EQ(drawnReds(), (std::vector<float>{0, 0.1f, 0.2f}));
    EXPECT_TRUE(textShape.enabled());
}

}  // namespace
