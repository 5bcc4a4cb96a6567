// The SDL backend on an offscreen surface: known shapes land on known pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/WorkerPool.hpp"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};

class RenderOffscreen : public ::testing::Test {
protected:
    // Renders `list` for a canvas of `canvas` pixels into an output of `output` pixels.
    Image render(const DrawList& list, Vec2 canvas, Vec2 output) {
        // Kept in the fixture so that a test can go on using the renderer after the image is read;
        // each call replaces the one before.
        out = SdlRenderer::offscreen(static_cast<int>(output.x), static_cast<int>(output.y));
        EXPECT_TRUE(out);
        // EXPECT_TRUE records the failure but does not stop, so a null renderer has to be turned
        // away here before it is used.
        if (!out) return {};
        out->render(list, textures, Letterbox(canvas, output));
        return out->readPixels();
    }
    // Declared before the renderer, so it is destroyed after it.
    TextureCache textures;
    std::unique_ptr<SdlRenderer> out;
};

TEST_F(RenderOffscreen, ARectanglePaintsItsPixelsAndNoOthers) {
    DrawList list;
    list.fillRect({10, 20, 30, 40}, kRed);  // canvas: x 10..40, y 20..60 from the bottom
    const Image img = render(list, {100, 200}, {100, 200});
    // Checked with ASSERT before any pixel is looked up, since a failed render returns an empty
    // image.
    ASSERT_EQ(img.width(), 100);
    // In output pixels from the top: rows 140..180.
    EXPECT_EQ(img.at(25, 160), (Rgba8{255, 0, 0, 255}));
    // This point and the next lie just inside opposite corners, one pixel in from the edges, which
    // leaves the boundary pixels and their soft edge out of the check.
    EXPECT_EQ(img.at(11, 141), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.at(38, 178), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.at(25, 130).r, 0) << "above";
    EXPECT_EQ(img.at(25, 190).r, 0) << "below";
    EXPECT_EQ(img.at(45, 160).r, 0) << "to the right";
}

TEST_F(RenderOffscreen, TheCanvasIsScaledIntoTheOutputWithBlackBars) {
    DrawList list;
    list.fillRect({0, 0, 100, 200}, kRed);
    // The scale is the smaller of 400 / 100 and 400 / 200. At 2 the canvas covers 200 by 400
    // pixels, which leaves a bar 100 wide on each side and the picture in columns 100 to 299.
    const Image img = render(list, {100, 200}, {400, 400});  // scale 2, bars left and right
    EXPECT_EQ(img.at(50, 200).r, 0) << "left bar";
    EXPECT_EQ(img.at(350, 200).r, 0) << "right bar";
    EXPECT_EQ(img.at(101, 1).r, 255);
    EXPECT_EQ(img.at(298, 398).r, 255);
}

TEST_F(RenderOffscreen, ClipsStayInsideTheirRectangle) {
    DrawList list;
    list.pushClip({0, 0, 50, 100});
    list.fillRect({0, 0, 100, 100}, kRed);
    // The clip is popped before anything is rendered; the batch recorded in between has to keep
    // it.
    list.popClip();
    const Image img = render(list, {100, 100}, {100, 100});
    EXPECT_EQ(img.at(25, 50).r, 255);
    EXPECT_EQ(img.at(75, 50).r, 0);
}

TEST_F(RenderOffscreen, TexturesAndAdditiveLightShow) {
    // The id is only meaningful in the cache that issued it, so the texture goes into the
    // fixture's cache, the one render() hands to the renderer.
    const TextureId blue = textures.add("blue", Image(4, 4, {0, 0, 255, 255}));
    DrawList list;
    list.texturedQuad({Vec2{0, 0}, {50, 0}, {50, 100}, {0, 100}}, blue, {1, 1, 1, 1});
    list.fillRect({50, 0, 50, 100}, kRed);
    list.setBlend(BlendMode::Additive);
    // Drawn over the red: (255, 0, 0) plus (0, 255, 0) gives yellow. Normal blending of this
    // opaque green would have left no red.
    list.fillRect({50, 0, 50, 100}, {0, 1, 0, 1});
    const Image img = render(list, {100, 100}, {100, 100});
    EXPECT_EQ(img.at(25, 50), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(img.at(75, 50), (Rgba8{255, 255, 0, 255})) << "red plus green light";
}

TEST_F(RenderOffscreen, TheWorldDrawsWhereTheCameraSaysAndTheBackgroundElsewhere) {
    Scene scene;
    Entity& camEntity = scene.createEntity("Camera");
    camEntity.setTag("MainCamera");
    camEntity.setPosition({0, 0, -16});
    Camera& cam = camEntity.add<Camera>();
    // A blue background differs from both the red block and black, so a pixel shows which of them
    // was drawn there.
    cam.backgroundColor = {0, 0, 1, 1};
    Entity& block = scene.createEntity("Block");
    block.setPosition({2, 3, 0});
    // Turned by 45 degrees, the unit square reaches 0.5 * sqrt(2) = 0.707 along the axes, while
    // its old corners at (0.5, 0.5) become empty. The pixel checks below rest on this.
    block.setLocalEulerAngles({0, 0, 45});
    auto& shape = block.add<ShapeRenderer>();
    shape.size = {1, 1};
    shape.color = kRed;

    Graphics graphics({450, 800});
    graphics.drawFrame(scene, 0, 0, 1);
    out = SdlRenderer::offscreen(450, 800);
    ASSERT_TRUE(out);
    // The draw list that drawFrame filled is rendered with the textures of the same Graphics.
    // Canvas and output are the same size, so screen positions are output pixels with no scale or
    // bars.
    out->render(graphics.drawList(), graphics.textures(), Letterbox({450, 800}, {450, 800}));
    const Image img = out->readPixels();

    auto pixelAt = [&](Vec3 world) {
        const Vec3 s = cam.worldToScreen(world);
        // Screen y counts up from the bottom while image rows count down from the top, hence 800 -
        // y.
        return img.at(static_cast<int>(s.x), static_cast<int>(800 - s.y));
    };
    EXPECT_EQ(pixelAt({2, 3, 0}), (Rgba8{255, 0, 0, 255}));
    // 0.6 above the centre is beyond the 0.5 of an unturned square and within the 0.707 of the
    // turned one, so this fails if the rotation is lost.
    EXPECT_EQ(pixelAt({2, 3.6f, 0}), (Rgba8{255, 0, 0, 255})) << "the turned square's top corner reaches 0.707 up";
    // Offsets of 0.45 and 0.45 add up to 0.9, more than the 0.707 a turned square allows, though
    // both are below the 0.5 of an unturned one.
    EXPECT_EQ(pixelAt({2.45f, 3.45f, 0}), (Rgba8{0, 0, 255, 255})) << "but not its unturned corner";
    EXPECT_EQ(pixelAt({-3, -3, 0}), (Rgba8{0, 0, 255, 255}));
}

TEST_F(RenderOffscreen, AScreenshotIsAPngFile) {
    DrawList list;
    list.fillCircle({50, 50}, 30, kRed);
    // Called for the renderer it leaves in the fixture; the image itself is not needed.
    render(list, {100, 100}, {100, 100});
    const auto path = std::filesystem::temp_directory_path() / "quimbly_render_test.png";
    ASSERT_TRUE(out->saveScreenshot(path.string()));
    std::ifstream file(path, std::ios::binary);
    std::string head(8, '\0');
    file.read(head.data(), 8);
    // The eight signature bytes that open every PNG file. The buffer starts as zeros, so a file
    // that is too short cannot match.
    EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
    std::filesystem::remove(path);
}

// The frame our rasteriser draws into starts as memory nothing has filled:
// whatever reads it first (the frame's clear in bands, or SDL reading or
// drawing before any frame) sees what SDL's own zeroed surface showed, on
// either rasteriser and on any number of threads, bars and all.
TEST(RenderOffscreenFirstFrame, StartsAsSdlsOwnSurfaceWouldOnEitherRaster) {
    // Untouched and cleared differ in alpha alone, so comparing whole pixels tells a frame that
    // was cleared from one that merely looks black.
    const Rgba8 untouched{0, 0, 0, 0}, cleared{0, 0, 0, 255}, red{255, 0, 0, 255};
    const auto everyPixelIs = [](const Image& img, Rgba8 p) {
        for (int i = 0; i < img.width() * img.height(); ++i)
            if (!(img.data()[i] == p)) return false;
        return true;
    };
    // The argument counts helper threads; the calling thread works too, so 3 helpers make the four
    // threads of the case names.
    WorkerPool alone(0), four(3);
    const SdlRenderer::Raster rasters[] = {SdlRenderer::Raster::Spans, SdlRenderer::Raster::Sdl};
    const struct {
        const char* name;
        Vec2 output;
        WorkerPool* pool;
    } cases[] = {
        {"portrait, one thread", {450, 800}, &alone},
        {"portrait, four threads", {450, 800}, &four},
        {"odd sizes, four threads", {37, 301}, &four},
        {"wide, with bars, four threads", {640, 200}, &four},
    };
    for (const auto& c : cases) {
        for (const SdlRenderer::Raster raster : rasters) {
            SCOPED_TRACE(std::string(c.name) + (raster == SdlRenderer::Raster::Spans ? ", spans" : ", SDL"));
            const int w = static_cast<int>(c.output.x), h = static_cast<int>(c.output.y);
            {
                // Each check opens a renderer of its own, because the first use of a frame is what
                // matters and reading or drawing would spend it.
                auto out = SdlRenderer::offscreen(w, h, raster);
                ASSERT_TRUE(out);
                const Image before = out->readPixels();
                ASSERT_EQ(before.width(), w);
                EXPECT_TRUE(everyPixelIs(before, untouched)) << "read before any frame";
            }
            {
                auto out = SdlRenderer::offscreen(w, h, raster);
                ASSERT_TRUE(out);
                const Rect square{0, 0, 4, 4};
                // Fills without a frame having been rendered, so nothing has cleared the surface:
                // the square's own pixel turns red and the far corner must still be all zeros.
                out->fillRectsDirect(&square, 1, kRed);
                const Image filled = out->readPixels();
                EXPECT_EQ(filled.at(1, 1), red);
                EXPECT_EQ(filled.at(w - 1, h - 1), untouched) << "SDL drew on a frame no clear had reached";
            }
            auto out = SdlRenderer::offscreen(w, h, raster);
            ASSERT_TRUE(out);
            out->drawSpansOn(*c.pool);
            TextureCache textures;
            // An empty list leaves only the clear to see, and it must reach the bars as well. At
            // 640 by 200 the scale is 200 / 800 = 0.25, so the canvas is just 112.5 pixels wide
            // and the rest is bars.
            out->render(DrawList(), textures, Letterbox({450, 800}, c.output));
            EXPECT_TRUE(everyPixelIs(out->readPixels(), cleared)) << "the first frame, cleared and drawn empty";
        }
    }
}

TEST_F(RenderOffscreen, AnUnwritablePathFailsWithoutCrashing) {
    DrawList list;
    // Rendering first gives the test a renderer to save from, so the failure can only come from
    // the path.
    render(list, {10, 10}, {10, 10});
    EXPECT_FALSE(out->saveScreenshot("/no/such/folder/shot.png"));
}

}  // namespace
