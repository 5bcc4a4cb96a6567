// The drawing components as scene data configures them, and a game's frames
// drawn offscreen as a headless screenshot does.
#include <gtest/gtest.h>

#include "platform/data/DataError.hpp"
#include "platform/host/FramePresenter.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "support/TestGame.hpp"

using namespace engine;

namespace {

// Loads a small inline scene and checks three results in turn: the component fields it fills, what
// parameters set by game code do over a few frames, and the pixels of an offscreen picture. Three
// of the tests share this scene text; the one about errors loads a broken scene of its own. The
// fixture registers the drawing components first and holds the game that loads the data and runs
// the frames.
constexpr const char* kScene = R"({ "entities": [
    { "name": "Camera", "tag": "MainCamera", "position": [0, 2, -16], "components": [
        { "type": "Camera", "fieldOfView": 50, "backgroundColor": "#102030" } ] },
    { "name": "Block", "position": [0, 2], "components": [
        { "type": "ShapeRenderer", "shape": "roundedRect", "size": [2, 2], "color": "#8a6f55", "order": 3,
          "texture": "stone", "textureScale": [2, 1] },
        { "type": "Animator", "rules": [
            { "when": "hit", "kind": "trigger", "tween": "flash", "color": "#ffffff", "duration": 0.1 },
            { "when": "upgrade", "kind": "int", "equals": 2, "tween": "rotation", "amount": 90, "duration": 0 } ] },
        { "type": "ParticleEffect", "rateOverTime": 0, "bursts": [ { "time": 0, "count": 5 } ],
          "space": "world", "colorOverLife": ["#ffffff", "#ff000000"], "startSize": [0.1, 0.2] } ],
      "children": [ { "name": "Cracks", "components": [
        { "type": "ShapeRenderer", "texture": "cracks", "color": [0, 0, 0, 0] } ] } ] } ] })";

class RenderSceneData : public ::testing::Test {
protected:
    // Registration has to come before loadInline, since the scene names its components by type.
    // The registry is global, so tests run in one process register into the same one again.
    void SetUp() override { registerRenderComponents(ComponentRegistry::global()); }
    quimbly::test::TestGame t;
};

TEST_F(RenderSceneData, FieldsComeFromTheData) {
    t.loadInline(kScene);
    const auto& cam = t.component<Camera>("Camera");
    EXPECT_FLOAT_EQ(cam.fieldOfView, 50);
    const auto& shape = t.component<ShapeRenderer>("Block");
    EXPECT_EQ(shape.shape, ShapeRenderer::Shape::roundedRect);
    EXPECT_EQ(shape.texture, "stone");
    EXPECT_EQ(shape.order, 3);
    EXPECT_EQ(shape.textureScale, (Vec2{2, 1}));
    EXPECT_EQ(t.component<ShapeRenderer>("Block/Cracks").color, (Color{0, 0, 0, 0}));
    const auto& animator = t.component<Animator>("Block");
    // An ASSERT, because the lines below index rules[1] and would read past the end if a rule had
    // not been loaded.
    ASSERT_EQ(animator.rules.size(), 2u);
    EXPECT_EQ(animator.rules[1].kind, AnimatorRule::Kind::integer);
    EXPECT_EQ(animator.rules[1].equals, 2);
    const auto& fx = t.component<ParticleEffect>("Block");
    EXPECT_EQ(fx.space, ParticleEffect::Space::world);
    ASSERT_EQ(fx.bursts.size(), 1u);
    EXPECT_EQ(fx.bursts[0].count, 5);
    EXPECT_EQ(fx.colorOverLife.size(), 2u);
}

TEST_F(RenderSceneData, ParametersSetByGameCodeTakeEffectInTheFrames) {
    t.loadInline(kScene);
    t.frames(2);
    // With a rate of 0 the burst of 5 is the only source, so exactly 5 means that it fired once
    // and that no particle has expired.
    EXPECT_EQ(t.component<ParticleEffect>("Block").particleCount(), 5) << "played on start";
    auto& animator = t.component<Animator>("Block");
    // The rule asks for a value equal to 2 and has a duration of 0, so one frame is enough to
    // reach the full 90 degrees.
    animator.setInteger("upgrade", 2);
    t.frames(1);
    EXPECT_FLOAT_EQ(animator.overlayFor(t.entity("Block")).rotation, 90);
    EXPECT_FLOAT_EQ(t.entity("Block").eulerAngles().z, 0) << "the game's own transform is untouched";
}

TEST_F(RenderSceneData, AWrongNameIsADataErrorThatSaysWhere) {
    try {
        t.loadInline(R"({ "entities": [ { "name": "Block", "components": [
                            { "type": "ShapeRenderer", "shape": "hexagon" } ] } ] })");
        // Reached only when loading did not throw; without it, a loader that accepted the name
        // would pass.
        FAIL() << "loaded";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Block"), std::string::npos) << message;
        EXPECT_NE(message.find("shape"), std::string::npos) << message;
        // This name is not in the scene text above, so the message must have got it from the
        // accepted shapes.
        EXPECT_NE(message.find("roundedRect"), std::string::npos) << message;
    }
}

TEST_F(RenderSceneData, FramesOfTheGameDrawIntoAnOffscreenPicture) {
    t.loadInline(kScene);
    auto out = SdlRenderer::offscreen(225, 400);  // half the canvas: everything scales down
    ASSERT_TRUE(out);
    Graphics graphics;
    {
        // The presenter lives only in this block, so the frame run further down has none to draw
        // it.
        FramePresenter presenter(t.game(), graphics, *out);
        t.frames(3);
    }
    const Image img = out->readPixels();
    EXPECT_EQ(img.at(5, 5), (Rgba8{0x10, 0x20, 0x30, 255})) << "the camera's background";
    const Rgba8 centre = img.at(112, 200);
    // Camera and block share x 0 and y 2, which puts the block at the centre. Its tint has red
    // 0x8a over blue 0x55; the texture alters the exact values, so only their order is checked.
    EXPECT_GT(centre.r, centre.b) << "the warm stone block in the middle";
    const uint64_t before = t.game().stats().frames;
    t.frames(1);
    EXPECT_EQ(t.game().stats().frames, before + 1) << "frames still run once the presenter is gone";
}

}  // namespace
