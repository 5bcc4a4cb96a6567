// Where interface elements land: anchors, pivots, offsets, nesting, scale,
// and the canvas fitted into screens of other shapes.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/UiTree.hpp"

using namespace engine;

namespace {

// Checks the layout arithmetic at three levels: UiRect::place on its own, screenBoxOf through a
// tree of entities, and the vertices that drawing produces. The expected rectangles are worked out
// by hand with the origin at the bottom left. The tree tests rely on the fixture's canvas of 450 x
// 800, which is scaled evenly and centred in the screen.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.w, want.w);
    EXPECT_FLOAT_EQ(got.h, want.h);
}

// Anchors and pivot are fractions, of the parent and of the element itself; size is added to the
// span between the anchors, so it can be negative.
struct PlaceCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, size, offset;
    Rect want;
};

TEST(UiLayout, AnchorsPivotAndOffsetPlaceTheRectangleInItsParent) {
    const Rect parent{100, 200, 400, 300};
    // For the top-right case the anchor point is (500, 500), the offset moves it to (490, 495),
    // and a pivot at the element's own top right puts its corner at (450, 475). For the inset, the
    // span of 400 plus -20 gives 380, centred.
    const PlaceCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {280, 340, 40, 20}},
        {"top-right corner, pivot at its own top-right", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -5}, {450, 475, 40, 20}},
        {"bottom-left corner, pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {5, 6}, {105, 206, 40, 20}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretched with a 10-unit inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {110, 210, 380, 280}},
        {"a bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {100, 200, 400, 30}},
        {"pivot moves with the offset, not the anchor", {0.5f, 0}, {0.5f, 0}, {0, 1}, {40, 20}, {0, 50}, {300, 230, 40, 20}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiRect r;
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.size = c.size;
        expectRect(r.place(parent, c.offset), c.want);
    }
}

class UiLayoutTree : public uitest::UiFixture {};

TEST_F(UiLayoutTree, NestedElementsAreLaidOutInTheirParentsRectangle) {
    Entity& panel = element("Panel", {50, 100, 300, 400});
    // The panel's top right corner is (350, 500), so a 60 x 40 element hung from it starts at
    // (290, 460).
    Entity& corner = scene.createEntity("Corner", &panel);
    auto& r = corner.add<UiRect>();
    r.setAnchors({1, 1});
    r.pivot = {1, 1};
    r.size = {60, 40};
    Entity& fill = scene.createEntity("Fill", &corner);  // no UiRect: it fills its parent

    expectRect(screenBoxOf(corner, ui.screenSize())->rect, {290, 460, 60, 40});
    expectRect(screenBoxOf(fill, ui.screenSize())->rect, {290, 460, 60, 40});
}

TEST_F(UiLayoutTree, AScaledParentScalesItsChildrenAboutItsPivot) {
    Entity& panel = element("Panel", {100, 100, 200, 200});  // pivot bottom-left at (100, 100)
    panel.setLocalScale({0.5f, 0.5f, 1});
    // The child's offset and size are both halved: 100 + 100 * 0.5 = 150 for its corner, and 50
    // for its sides.
    Entity& child = element("Child", {100, 100, 100, 100}, &panel);

    expectRect(screenBoxOf(panel, ui.screenSize())->rect, {100, 100, 100, 100});
    const UiBox box = *screenBoxOf(child, ui.screenSize());
    expectRect(box.rect, {150, 150, 50, 50});
    EXPECT_FLOAT_EQ(box.unitScale, 0.5f);
}

// The rectangle is in screen pixels and the scale is pixels per canvas unit.
struct FitCase {
    const char* what;
    Vec2 screen;
    Rect wantFullCanvas;
    float wantScale;
};

TEST_F(UiLayoutTree, TheCanvasIsFittedIntoTheScreenLikeTheWindowsLetterbox) {
    Entity& full = scene.createEntity("Full", &root);
    full.add<UiRect>().stretch();
    // The smaller of the two ratios wins. For 900 x 800 they are 2 and 1, so the canvas stays 450
    // wide and (900 - 450) / 2 = 225 is left on each side.
    const FitCase cases[] = {
        {"same size", {450, 800}, {0, 0, 450, 800}, 1},
        {"twice the size", {900, 1600}, {0, 0, 900, 1600}, 2},
        {"wider: bars left and right", {900, 800}, {225, 0, 450, 800}, 1},
        {"taller: bars above and below", {450, 1000}, {0, 100, 450, 800}, 1},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        input.setScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        const UiBox box = *screenBoxOf(full, ui.screenSize());
        expectRect(box.rect, c.wantFullCanvas);
        EXPECT_FLOAT_EQ(box.unitScale, c.wantScale);
    }
}

TEST_F(UiLayoutTree, DrawingFitsTheCanvasIntoTheDrawingArea) {
    element("Panel", {100, 100, 50, 50}).add<UiImage>();
    // The size of the drawing area is given in the frame context. At 900 x 1600 the panel's x
    // range of 100 to 150 becomes 200 to 300.
    ui.draw(FrameContext{scene, list, textures, {900, 1600}});
    float x0 = 1e9f, x1 = -1e9f;
    for (const DrawVertex& v : list.vertices())
        if (v.color.a > 0) x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    EXPECT_FLOAT_EQ(x0, 200);
    EXPECT_FLOAT_EQ(x1, 300);
}

TEST_F(UiLayoutTree, AnEntityOutsideAnyCanvasHasNoPlace) {
    Entity& loose = scene.createEntity("Loose");
    loose.add<UiRect>();
    // No canvas among its ancestors means an empty optional, so only elements under a canvas may
    // have the result dereferenced unchecked.
    EXPECT_FALSE(screenBoxOf(loose, ui.screenSize()).has_value());
}

}  // namespace
