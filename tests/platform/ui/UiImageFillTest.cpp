// Images that fill part of themselves: bars from either side and pies that
// sweep round (the continue screen's countdown).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "UiFixture.hpp"
#include "platform/render/Polygon.hpp"

using namespace engine;

namespace {

// The box around what is drawn opaquely (the soft edge's clear outer ring left out).
Rect drawnBounds(const DrawList& list) {
    // The bounds start inside out, so the first opaque vertex sets all four. If there is none, x1
    // stays below x0 and the result is an empty rectangle.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const DrawVertex& v : list.vertices()) {
        if (v.color.a <= 0) continue;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// One fill setting and the bounds it should draw, with y counted upwards.
struct FillCase {
    const char* what;
    UiImage::FillMethod method;
    int origin;
    float amount;
    Rect want;  // the image is at (100, 200), 200 x 100
};

class UiImageFill : public uitest::UiFixture {
protected:
    // The base class is constructed before this member, so element() can already be called in its
    // initializer.
    UiImage& image = element("Bar", {100, 200, 200, 100}).add<UiImage>();
};

TEST_F(UiImageFill, TheFillAmountDrawsThatFractionFromTheOrigin) {
    using M = UiImage::FillMethod;
    // A quarter from the right is 200 * 0.25 = 50 wide and starts at 300 - 50 = 250. A radial
    // quarter clockwise from the top is the upper right quadrant, from the centre (200, 250) to
    // the corner (300, 300).
    const FillCase cases[] = {
        {"none", M::None, 0, 0.3f, {100, 200, 200, 100}},
        {"horizontal half from the left", M::Horizontal, 0, 0.5f, {100, 200, 100, 100}},
        {"horizontal quarter from the right", M::Horizontal, 1, 0.25f, {250, 200, 50, 100}},
        {"vertical 0.3 from the bottom", M::Vertical, 0, 0.3f, {100, 200, 200, 30}},
        {"vertical 0.6 from the top", M::Vertical, 1, 0.6f, {100, 240, 200, 60}},
        {"radial quarter from the top, clockwise", M::Radial, 2, 0.25f, {200, 250, 100, 50}},
        {"radial half from the top, clockwise", M::Radial, 2, 0.5f, {200, 200, 100, 100}},
        {"radial full", M::Radial, 0, 1.0f, {100, 200, 200, 100}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same image serves every case, so all three fields are set each time and nothing
        // carries over from the case before.
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        draw();
        const Rect got = drawnBounds(list);
        EXPECT_NEAR(got.x, c.want.x, 1e-3);
        EXPECT_NEAR(got.y, c.want.y, 1e-3);
        EXPECT_NEAR(got.w, c.want.w, 1e-3);
        EXPECT_NEAR(got.h, c.want.h, 1e-3);
    }
}

TEST_F(UiImageFill, ARadialFillOfACircleCoversItsShareOfTheArea) {
    UiImage& dial = element("Countdown", {100, 500, 120, 120}).add<UiImage>();
    dial.shape = UiImage::Shape::Circle;
    const UiBox box = *screenBoxOf(dial.entity(), ui.screenSize());
    // The unfilled outline is measured first, as the yardstick. Dividing by its area rather than
    // by pi r squared cancels the error of drawing a circle as a polygon.
    std::vector<Vec2> whole;
    dial.visibleOutline(box, 1, whole);
    const float full = polygon::signedArea(whole);
    dial.fillMethod = UiImage::FillMethod::Radial;
    // The amounts lie on both sides of one half, because a pie larger than that has an inward
    // corner at its centre and is no longer convex.
    for (bool clockwise : {true, false})
        for (float amount : {0.1f, 0.37f, 0.5f, 0.8f, 0.99f}) {
            SCOPED_TRACE(testing::Message() << amount << (clockwise ? " clockwise" : " anticlockwise"));
            dial.fillAmount = amount;
            dial.fillClockwise = clockwise;
            std::vector<Vec2> shown;
            dial.visibleOutline(box, 1, shown);
            // Counter-clockwise either way (a negative area here would mean a wound-back outline).
            EXPECT_NEAR(polygon::signedArea(shown) / full, amount, 0.01);
        }
}

TEST_F(UiImageFill, AnEmptyFillDrawsNothing) {
    for (auto method : {UiImage::FillMethod::Horizontal, UiImage::FillMethod::Vertical, UiImage::FillMethod::Radial}) {
        image.fillMethod = method;
        image.fillAmount = 0;
        draw();
        // Stricter than empty bounds: drawnBounds skips clear vertices, but here not even those
        // may be left.
        EXPECT_TRUE(list.vertices().empty());
    }
}

}  // namespace
