// Labels in the world (on entities under no canvas): drawn where the camera
// sees their entity, sized in canvas units on the plane z = 0, sorted with
// the renderers by depth, and labels under a canvas still drawn just once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/input/InputState.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/UiComponents.hpp"

using namespace engine;

namespace {

// Draws small scenes of labels, squares and interface panels, then checks where the glyphs land,
// how large they are and what covers what. The fixture adds the interface system to the graphics
// as a layer and also hands over its world labels, so both ways of drawing text run in one frame.
// The helpers glyphQuads, firstGlyphAndRed and textBounds draw a new frame through drawn() and
// read its draw list, so a test changes the scene and asks again. Glyphs are told from fills by
// their texture, and squares and panels are found by this exact red.
constexpr Color kRed{1, 0, 0, 1};

class RenderWorldLabel : public ::testing::Test {
protected:
    RenderWorldLabel() {
        Entity& cam = scene.createEntity("Camera");
        cam.setTag("MainCamera");
        // The camera stands 16 units before the plane z = 0 and looks towards greater z. The
        // depths and size factors in the tests rest on this distance.
        cam.setPosition({0, 0, -16});
        camera = &cam.add<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        graphics.addLayer([this](const FrameContext& f) { ui.draw(f); });
        graphics.setWorldText(&ui.worldLabels());
    }

    Label& label(const char* name, Vec3 position, const char* text, float fontSize = 40, Entity* parent = nullptr) {
        Entity& e = scene.createEntity(name, parent);
        e.setPosition(position);
        Label& l = e.add<Label>();
        l.text = text;
        l.fontSize = fontSize;
        return l;
    }
    ShapeRenderer& square(Vec3 position, int order = 0) {
        Entity& e = scene.createEntity("Square");
        e.setPosition(position);
        auto& r = e.add<ShapeRenderer>();
        r.size = {4, 4};
        r.color = kRed;
        r.order = order;
        return r;
    }

    const DrawList& drawn() {
        // Every call draws a whole frame, so the counts and bounds reflect the scene as it stands
        // at the call.
        graphics.drawFrame(scene, 0, 0, 1);
        return graphics.drawList();
    }
    // The glyphs drawn this frame: one textured quad each.
    int glyphQuads() {
        int quads = 0;
        for (const DrawBatch& b : drawn().batches())
            if (b.texture != kNoTexture) quads += static_cast<int>(b.indexCount / 6);
        return quads;
    }
    // Where in the drawing order the first glyph and the first red fill come.
    struct Order {
        std::optional<size_t> glyph, red;
    };
    Order firstGlyphAndRed() {
        const DrawList& list = drawn();
        Order order;
        for (const DrawBatch& b : list.batches())
            if (b.texture != kNoTexture && !order.glyph) order.glyph = b.firstIndex;
        // Both results are positions in the index list, so they compare directly: the larger one
        // is drawn later and lies on top.
        for (size_t i = 0; i < list.indices().size() && !order.red; ++i)
            if (list.vertices()[static_cast<size_t>(list.indices()[i])].color == kRed) order.red = i;
        return order;
    }
    // The box around every glyph drawn, in canvas pixels.
    Rect textBounds() {
        const DrawList& list = drawn();
        // The box starts inside out so that the first glyph vertex sets all four edges. With no
        // glyphs it stays that way, and the last line returns an empty Rect.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const DrawBatch& b : list.batches()) {
            if (b.texture == kNoTexture) continue;
            for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
                const Vec2 p = list.vertices()[static_cast<size_t>(list.indices()[i])].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
    }

    Scene scene;
    InputState input;
    RewardedVideo video;
    Purchases store;
    // Takes references to the four members above, so it must be declared after them. Graphics
    // comes later still, because it is given the address of this system's world labels.
    UiSystem ui{scene, input, video, store};
    Camera* camera = nullptr;
    Graphics graphics;
};

TEST_F(RenderWorldLabel, DrawsItsTextWhereTheCameraSeesItsEntity) {
    label("Sign", {2, 3, 0}, "88", 40);
    graphics.drawFrame(scene, 0, 0, 1);
    auto out = SdlRenderer::offscreen(450, 800);
    ASSERT_TRUE(out);
    // Canvas and output are both 450 by 800, so a canvas unit is one pixel and worldToScreen
    // results can be used as pixel positions below.
    out->render(graphics.drawList(), graphics.textures(), Letterbox({450, 800}, {450, 800}));
    const Image img = out->readPixels();

    // White ink in a box around a canvas point (origin bottom-left).
    const auto inkAround = [&](Vec3 world) {
        const Vec3 s = camera->worldToScreen(world);
        int ink = 0;
        for (int y = -25; y <= 25; ++y)
            for (int x = -35; x <= 35; ++x) {
                // Canvas y grows upwards while image rows grow downwards, hence the flip: a point
                // at y = 500 is looked up around row 300.
                const int px = static_cast<int>(s.x) + x, py = 800 - static_cast<int>(s.y) + y;
                if (px >= 0 && px < 450 && py >= 0 && py < 800) ink += img.at(px, py).g > 128;
            }
        return ink;
    };
    EXPECT_GT(inkAround({2, 3, 0}), 200);
    EXPECT_EQ(inkAround({-2, -3, 0}), 0);
    // Mirrored in height only, this point would hold the ink if the text were placed upside down.
    EXPECT_EQ(inkAround({2, -3, 0}), 0);
}

TEST_F(RenderWorldLabel, ItsSizeIsCanvasUnitsOnThePlaneZeroScaledByPerspectiveAndTheEntity) {
    Entity& canvas = scene.createEntity("Canvas");
    canvas.add<Canvas>();
    Label& reference = label("Interface", {}, "H", 40, &canvas);
    const float interfaceHeight = textBounds().h;
    // Guards the comparisons below: a height near zero would fall within their tolerance of 2
    // whatever the factor.
    ASSERT_GT(interfaceHeight, 20);
    // textBounds takes in all glyphs drawn, so the reference must go before the world label is
    // measured.
    reference.entity().setActive(false);

    Label& world = label("Sign", {0, 0, 0}, "H", 40);
    struct Case {
        const char* what;
        float z;
        float scale;
        float times;  // the interface label's height
    };
    // The factor is 16 divided by the distance to the camera, times the scale. At z = 16 the
    // distance is 32, giving 0.5; at z = -8 it is 8, giving 2.
    for (const Case& c : {Case{"on the plane z = 0", 0, 1, 1}, Case{"twice as far", 16, 1, 0.5f},
                          Case{"half as far", -8, 1, 2}, Case{"scaled up", 0, 1.5f, 1.5f}}) {
        SCOPED_TRACE(c.what);
        world.entity().setPosition({0, 0, c.z});
        world.entity().setLocalScale({c.scale, c.scale, 1});
        EXPECT_NEAR(textBounds().h, interfaceHeight * c.times, 2.0f);
    }
}

TEST_F(RenderWorldLabel, CentresOnItsEntityOrSitsInItsRectFromThePivot) {
    label("Marker", {0, 0, 0}, "1,200 M", 30);
    const Rect centred = textBounds();
    EXPECT_NEAR(centred.center().x, 225, 2);
    EXPECT_NEAR(centred.center().y, 400, 4);

    auto& rect = scene.createEntity("Boxed").add<UiRect>();
    rect.entity().setPosition({0, -4, 0});
    rect.size = {300, 60};
    // Pivot (0, 0) puts the lower left corner of the 300 by 60 box on the entity, so the text must
    // start at the anchor and stay within 60 above it.
    rect.pivot = {0, 0};
    Label& boxed = rect.entity().add<Label>();
    boxed.text = "1,200 M";
    boxed.fontSize = 30;
    boxed.align = TextAlign::Left;
    // The list is in creation order, so the front is the centred marker. It is hidden so that it
    // does not widen the bounds of the boxed text.
    scene.findObjectsOfType<Label>().front()->entity().setActive(false);
    const Rect left = textBounds();
    const Vec3 anchor = camera->worldToScreen({0, -4, 0});
    EXPECT_NEAR(left.x, anchor.x, 4) << "the text starts at the pivot";
    EXPECT_GT(left.y, anchor.y) << "and lies in the box above it";
    EXPECT_LT(left.top(), anchor.y + 60);
}

TEST_F(RenderWorldLabel, SortsWithTheRenderersByDepthAndOverThoseAtItsOwn) {
    label("Sign", {0, 0, 0}, "5", 40);
    Entity* squareEntity = nullptr;
    struct Case {
        const char* what;
        float z;
        int order;
        bool textOnTop;
    };
    for (const Case& c : {Case{"a square behind", 1, 0, true}, Case{"a square in front", -1, 0, false},
                          Case{"a square at the same depth, high order", 0, 100, true}}) {
        SCOPED_TRACE(c.what);
        // The last case's square has to go, or its fill could be the first red found.
        if (squareEntity) scene.destroy(*squareEntity);
        squareEntity = &square({0, 0, c.z}, c.order).entity();
        const Order o = firstGlyphAndRed();
        ASSERT_TRUE(o.glyph && o.red);
        EXPECT_EQ(*o.glyph > *o.red, c.textOnTop);
    }
}

TEST_F(RenderWorldLabel, ALabelUnderACanvasIsDrawnOnceByTheInterfaceOnly) {
    Entity& canvas = scene.createEntity("Canvas");
    canvas.add<Canvas>();
    Entity& panel = scene.createEntity("Panel", &canvas);
    // The canvas is two levels up, so the label has to be recognised through its ancestors. If the
    // world pass drew it as well, the count would be 4 instead of 2.
    label("Score", {}, "AB", 40, &panel);
    EXPECT_EQ(glyphQuads(), 2);
    label("Sign", {0, 0, 0}, "CD", 40);
    EXPECT_EQ(glyphQuads(), 4);
}

// A sign in the world nearer the camera than anything else still lies
// beneath the interface: a panel over it covers it.
TEST_F(RenderWorldLabel, ItLiesBeneathTheInterfacesPanelsHoweverNearItStands) {
    // At z = -8 the sign is 8 units from the camera, half the distance of the plane z = 0.
    label("Sign", {0, 0, -8}, "8 M", 40);
    Entity& canvas = scene.createEntity("Canvas");
    canvas.add<Canvas>();
    Entity& panel = scene.createEntity("Panel", &canvas);
    panel.add<UiRect>();
    panel.add<UiImage>().color = kRed;
    const Order o = firstGlyphAndRed();
    ASSERT_TRUE(o.glyph && o.red);
    EXPECT_LT(*o.glyph, *o.red);
}

TEST_F(RenderWorldLabel, NothingShowsOfAHiddenLabelOrOneBehindTheCamera) {
    Label& sign = label("Sign", {0, 0, 0}, "7", 40);
    ASSERT_EQ(glyphQuads(), 1);
    struct Case {
        const char* what;
        void (*hide)(Label&);
        void (*show)(Label&);
    };
    // One label goes through all rows, so each show must undo its hide before the next row. The
    // camera is at z = -16, which puts z = -20 four units behind it.
    const Case cases[] = {
        {"inactive", [](Label& l) { l.entity().setActive(false); }, [](Label& l) { l.entity().setActive(true); }},
        {"disabled", [](Label& l) { l.setEnabled(false); }, [](Label& l) { l.setEnabled(true); }},
        {"behind the camera", [](Label& l) { l.entity().setPosition({0, 0, -20}); },
         [](Label& l) { l.entity().setPosition({0, 0, 0}); }},
        {"far off to the side", [](Label& l) { l.entity().setPosition({500, 0, 0}); },
         [](Label& l) { l.entity().setPosition({0, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide(sign);
        EXPECT_EQ(glyphQuads(), 0);
        c.show(sign);
        EXPECT_EQ(glyphQuads(), 1);
    }
}

}  // namespace
