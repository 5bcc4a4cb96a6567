// Our own rasteriser against SDL's software renderer (the reference), shape by
// shape and on a whole scene, and the rules of its own that a frame depends
// on: an edge shared by two triangles is drawn once, a pixel is covered when
// its centre is, clips and the target's edges hold, corners that are not
// numbers draw nothing, and a turned texture shows all its texels (where SDL's
// triangles leave the last row and column out).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/host/FramePresenter.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/render/SpanRaster.hpp"
#include "platform/services/WorkerPool.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestGame.hpp"

using namespace engine;

namespace {

// Checks the span rasteriser in three ways: against SDL's software renderer within a tolerance,
// against exact coverage and texture rules, and against itself with other band heights and thread
// counts. The comparisons with SDL draw the same list or scene twice offscreen, read both pictures
// back and reduce them to the two numbers of a Difference. The tests of single rules bypass the
// renderer and let a SpanRaster write straight into the pixels of an Image. Band tests put a new
// raster on the same image for each range of rows, so the rows must neither overlap nor leave
// gaps.
struct Difference {
    double mean = 0;     // mean absolute difference of a channel, 0..255
    double inFlat = 0;   // share of pixels, within even colour in both, that differ by more than 12
};

// True when no neighbour in the 3 x 3 block differs from the pixel by more than 6 in red, green or
// blue. Neighbours outside the image are skipped, so a corner pixel is judged by three of them.
// Alpha is not looked at.
bool flatAround(const Image& img, int x, int y) {
    const Rgba8 c = img.at(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= img.width() || ny >= img.height()) continue;
            const Rgba8 p = img.at(nx, ny);
            if (std::abs(p.r - c.r) > 6 || std::abs(p.g - c.g) > 6 || std::abs(p.b - c.b) > 6) return false;
        }
    return true;
}

// Edges and texel borders may fall a pixel apart and be shaded a little
// differently; inside even areas the two must agree.
Difference compare(const Image& a, const Image& b) {
    Difference d;
    // Pictures that cannot be compared get the worst result, 255 and 1, which fails both limits of
    // the callers. Returning here also keeps n above 0 for the divisions below.
    if (a.width() != b.width() || a.height() != b.height() || a.empty()) return {255, 1};
    long total = 0, off = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.at(x, y), q = b.at(x, y);
            const int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            total += dr + dg + db;
            // Both pictures must be even around the pixel. An edge that falls one pixel apart is
            // uneven in at least one of them, so it adds to the mean but not to this count.
            if (std::max({dr, dg, db}) > 12 && flatAround(a, x, y) && flatAround(b, x, y)) ++off;
        }
    const double n = static_cast<double>(a.width()) * a.height();
    // The total holds three channels a pixel, hence 3 * n: a difference of 30 in one channel of
    // every pixel gives a mean of 10.
    d.mean = static_cast<double>(total) / (3 * n);
    d.inFlat = static_cast<double>(off) / n;
    return d;
}

// Neighbouring texels have strongly different colours, so a lookup one texel off cannot pass for
// the right one. Drawn at 48 x 96, a texel covers 6 x 12 pixels, which leaves even insides for
// compare() to count.
Image checker() {
    Image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.set(x, y, (x + y) % 2 ? Rgba8{230, 200, 40, 255} : Rgba8{30, 60, 200, 255});
    return img;
}

// White everywhere, with only the alpha falling off from the middle at 7.5. The four texels
// nearest to it lie 0.707 away, so r is 0.088 and alpha 232. At the corners r is about 1.33, and
// the clamp keeps 1 - r from going negative before the cast to an unsigned byte.
Image translucentDot() {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float r = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f) / 8;
            img.set(x, y, Rgba8{255, 255, 255, static_cast<uint8_t>(std::clamp(1 - r, 0.0f, 1.0f) * 255)});
        }
    return img;
}

// One shape to draw through both rasters. The draw member is a plain function pointer, so the
// lambdas in the table cannot capture and get the texture ids as arguments. The name becomes part
// of the test's name and must stay unique after its spaces and punctuation have turned into
// underscores.
struct Case {
    std::string name;
    Vec2 output;  // the canvas is 100 x 200
    void (*draw)(DrawList&, TextureId checker, TextureId dot);
};

const Case kCases[] = {
    {"an opaque rectangle off the pixel grid", {100, 200},
     [](DrawList& l, TextureId, TextureId) { l.fillRect({10.3f, 20.7f, 50.4f, 90.2f}, {0.9f, 0.2f, 0.1f, 1}); }},
    {"translucent rectangles over each other", {100, 200},
     [](DrawList& l, TextureId, TextureId) {
         l.fillRect({0, 0, 100, 200}, {0.2f, 0.3f, 0.4f, 1});
         l.fillRect({10, 10, 60, 120}, {1, 1, 1, 0.5f});
         l.fillRect({30, 50, 60, 120}, {0, 0.5f, 1, 0.3f});
     }},
    {"additive light over a colour", {100, 200},
     [](DrawList& l, TextureId, TextureId) {
         l.fillRect({0, 0, 100, 200}, {0.5f, 0.1f, 0.1f, 1});
         l.setBlend(BlendMode::Additive);
         l.fillRect({20, 20, 60, 160}, {1, 0.6f, 0.2f, 0.6f});
         l.radialGradient({50, 100}, {40, 30}, {1, 0.8f, 0.3f, 0.7f}, {1, 0.3f, 0, 0});
     }},
    {"turned squares and a circle with soft edges", {100, 200},
     [](DrawList& l, TextureId, TextureId) {
         const Vec2 diamond[4] = {{50, 20}, {90, 60}, {50, 100}, {10, 60}};
         l.fillConvex(diamond, {0.2f, 0.9f, 0.3f, 1});
         l.fillCircle({50, 150}, 33.3f, {0.9f, 0.9f, 0.2f, 1});
         l.line({5, 5}, {95, 195}, 3, {1, 1, 1, 0.8f});
     }},
    {"vertical and radial gradients", {100, 200},
     [](DrawList& l, TextureId, TextureId) {
         l.verticalGradient({0, 0, 100, 200}, {0.1f, 0.1f, 0.4f, 1}, {0.9f, 0.5f, 0.1f, 1});
         l.radialGradient({40, 120}, {35, 50}, {1, 1, 1, 0.9f}, {1, 1, 1, 0});
     }},
    {"a texture, whole and in part, tinted", {100, 200},
     [](DrawList& l, TextureId checker, TextureId) {
         l.texturedQuad({Vec2{0, 0}, {48, 0}, {48, 96}, {0, 96}}, checker, {1, 1, 1, 1});
         l.texturedQuad({Vec2{52, 0}, {100, 0}, {100, 48}, {52, 48}}, checker, {1, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.75f, 0.75f});
         l.texturedQuad({Vec2{10, 100}, {90, 100}, {90, 190}, {10, 190}}, checker, {1, 1, 1, 0.7f});
     }},
    {"a translucent texture, blended and added", {100, 200},
     [](DrawList& l, TextureId, TextureId dot) {
         l.fillRect({0, 0, 100, 200}, {0.3f, 0.2f, 0.5f, 1});
         l.texturedQuad({Vec2{0, 0}, {64, 0}, {64, 64}, {0, 64}}, dot, {1, 0.9f, 0.4f, 1});
         l.setBlend(BlendMode::Additive);
         l.texturedQuad({Vec2{20, 80}, {100, 80}, {100, 160}, {20, 160}}, dot, {1, 0.5f, 0.2f, 0.8f});
     }},
    {"clipped drawing", {100, 200},
     [](DrawList& l, TextureId checker, TextureId) {
         l.pushClip({10, 10, 45, 95});
         // The circle spans -5 to 85 across, so both sides of the clip cut it; the textured quad
         // below lies wholly within the clip.
         l.fillCircle({40, 60}, 45, {0.1f, 0.7f, 0.9f, 1});
         l.texturedQuad({Vec2{20, 20}, {40, 20}, {40, 80}, {20, 80}}, checker, {1, 1, 1, 0.5f});
         l.popClip();
     }},
    {"scaled into a larger output with bars", {300, 400},
     [](DrawList& l, TextureId checker, TextureId) {
         // A 100 x 200 canvas would fit three times across 300 x 400 but only twice down. The
         // smaller scale, 2, keeps all of it in view and leaves 100 pixels of the width to the
         // bars.
         l.fillRect({0, 0, 100, 200}, {0.4f, 0.4f, 0.4f, 1});
         l.fillRoundedRect({10, 10, 80, 60}, 12, {0.8f, 0.3f, 0.6f, 1});
         l.texturedQuad({Vec2{10, 100}, {90, 100}, {90, 190}, {10, 190}}, checker, {1, 1, 1, 1});
     }},
};

class SpanRasterAgainstSdl : public ::testing::TestWithParam<Case> {};

// The case is recorded once and the same list is rendered by both rasters, so a difference can
// only arise after recording.
TEST_P(SpanRasterAgainstSdl, DrawsWhatSdlsSoftwareTrianglesDraw) {
    const Case& c = GetParam();
    TextureCache textures;
    const TextureId checkerId = textures.add("checker", checker());
    const TextureId dotId = textures.add("dot", translucentDot());
    const Letterbox box({100, 200}, c.output);
    DrawList list;
    // One output pixel measured in canvas units, 0.5 at a scale of 2. It is set before c.draw so
    // that the shapes are recorded with it in force.
    list.setPixelSize(1.0f / box.scale());
    c.draw(list, checkerId, dotId);

    Image shots[2];
    const SdlRenderer::Raster rasters[2] = {SdlRenderer::Raster::Spans, SdlRenderer::Raster::Sdl};
    for (int i = 0; i < 2; ++i) {
        auto out = SdlRenderer::offscreen(static_cast<int>(c.output.x), static_cast<int>(c.output.y), rasters[i]);
        ASSERT_TRUE(out);
        // Without this check, a renderer that ignored the requested raster would have one picture
        // compared with its own twin and pass.
        EXPECT_EQ(out->drawsSpans(), i == 0);
        out->render(list, textures, box);
        shots[i] = out->readPixels();
    }
    const Difference d = compare(shots[0], shots[1]);
    EXPECT_LT(d.mean, 4.0) << c.name;
    // The mean shows a slight shift over the whole picture, while this share shows a small patch
    // that is plainly wrong. At 100 x 200 the limit lets at most 19 of the 20,000 pixels through.
    EXPECT_LT(d.inFlat, 0.001) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpanRasterAgainstSdl, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    // Test names may hold only letters, digits and underscores. The cast matters because
    // std::isalnum is undefined for negative char values.
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// A whole scene of the game's kind: shapes, textures, text, particles, the interface.
TEST(SpanRasterScene, TheShowcaseLooksTheSameAsThroughSdl) {
    Image shots[2];
    const SdlRenderer::Raster rasters[2] = {SdlRenderer::Raster::Spans, SdlRenderer::Raster::Sdl};
    for (int i = 0; i < 2; ++i) {
        // A new game for each raster, so both pictures show the scene after the same 30 frames;
        // one game run on for the second picture would show a later moment.
        quimbly::test::TestGame t;
        t.loadDataScene("Showcase");
        Graphics graphics;
        // The layer keeps a reference to t, which is declared before graphics and so outlives it.
        graphics.addLayer([&t](const FrameContext& f) { t.game().ui().draw(f); });
        auto out = SdlRenderer::offscreen(450, 800, rasters[i]);
        ASSERT_TRUE(out);
        FramePresenter presenter(t.game(), graphics, *out);
        t.frames(30);
        shots[i] = out->readPixels();
    }
    const Difference d = compare(shots[0], shots[1]);
    EXPECT_LT(d.mean, 4.0);
    EXPECT_LT(d.inFlat, 0.001);
}

// ---- the rasteriser's own rules ------------------------------------------------------------------

struct Target {
    Image image{40, 30, {0, 0, 0, 255}};
    // The raster draws into the pixels of the member above, so image has to be declared first. A
    // copied Target would hold a raster that still points at the first one's image.
    SpanRaster raster{image.data(), image.width(), image.height()};
};

// The default is half-transparent white, so that overdraw shows: on black, one layer gives about
// 128 and two give about 192. Opaque white would look the same either way.
RasterVertex at(float x, float y, Rgba8 c = {255, 255, 255, 128}) { return {x, y, c, 0, 0}; }

TEST(SpanRaster, TrianglesSharingEdgesCoverEachPixelOnce) {
    // A fan of translucent triangles around an off-grid centre: a pixel drawn
    // twice would be brighter, one left out black.
    Target t;
    const Vec2 centre{19.37f, 14.61f};
    std::vector<RasterVertex> v{at(centre.x, centre.y)};
    const int n = 13;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / n + 0.3f;
        // The ring has to enclose the whole target. The farthest corner of the image is about 26
        // from the centre, while the sides of a 13-cornered ring of radius 40 come no nearer than
        // about 38.8.
        v.push_back(at(centre.x + 40 * std::cos(a), centre.y + 40 * std::sin(a)));
    }
    std::vector<int> idx;
    // The modulo closes the ring: the last triangle is 0, 13, 1 and shares its outer corner with
    // the first.
    for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    t.raster.triangles(v.data(), idx.data(), idx.size(), nullptr, BlendMode::Alpha);
    // One pixel sets the measure and the others must equal it exactly. The tolerance on the
    // measure itself leaves room for how the blend rounds.
    const Rgba8 once = t.image.at(0, 0);
    EXPECT_NEAR(once.r, 128, 1);
    for (int y = 0; y < t.image.height(); ++y)
        for (int x = 0; x < t.image.width(); ++x) ASSERT_EQ(t.image.at(x, y), once) << x << "," << y;
}

TEST(SpanRaster, APixelIsCoveredWhenItsCentreIsInside) {
    struct Rect {
        const char* name;
        float x0, y0, x1, y1;
        int px0, py0, px1, py1;  // the pixels covered, up to not including
    };
    // Centres lie at halves. An edge at 2.45 is before 2.5, so pixel 2 is covered; at 2.55 the
    // first one is pixel 3. The margin of 0.05 is more than half a sixteenth, so rounding corners
    // to the raster's grid cannot carry an edge across a centre.
    const Rect rects[] = {
        {"on the pixel grid", 2, 3, 7, 9, 2, 3, 7, 9},
        {"edges just short of the centres", 2.45f, 3.45f, 7.45f, 9.45f, 2, 3, 7, 9},
        {"edges just past the centres", 2.55f, 3.55f, 7.55f, 9.55f, 3, 4, 8, 10},
        {"thinner than a pixel, over a centre", 4.4f, 5.2f, 4.6f, 8.8f, 4, 5, 5, 9},
        {"thinner than a pixel, between centres", 4.55f, 5, 5.45f, 8, 0, 0, 0, 0},
        {"reaching past the target", -10, -5, 50, 3, 0, 0, 40, 3},
    };
    for (const Rect& r : rects) {
        Target t;
        const Rgba8 red{255, 0, 0, 255};
        const RasterVertex v[4] = {at(r.x0, r.y0, red), at(r.x1, r.y0, red), at(r.x1, r.y1, red), at(r.x0, r.y1, red)};
        // Two triangles meet along the diagonal from corner 0 to corner 2; a gap there would leave
        // black pixels inside the rectangle.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        t.raster.triangles(v, idx, 6, nullptr, BlendMode::Alpha);
        for (int y = 0; y < t.image.height(); ++y)
            for (int x = 0; x < t.image.width(); ++x) {
                const bool inside = x >= r.px0 && x < r.px1 && y >= r.py0 && y < r.py1;
                ASSERT_EQ(t.image.at(x, y).r, inside ? 255 : 0) << r.name << " at " << x << "," << y;
            }
    }
}

TEST(SpanRaster, TheClipAndEitherWindingHold) {
    Target t;
    // The right and bottom bounds are exclusive: columns 5 to 14 and rows 5 to 9 may change.
    t.raster.setClip({5, 5, 15, 10});
    const Rgba8 green{0, 255, 0, 255};
    // The corners turn the opposite way from the rectangles above: the cross product of the sides
    // is -10000 here and positive there. The long side follows x + y = 60, well beyond the clip,
    // so the clip alone decides which pixels turn green.
    const RasterVertex v[3] = {at(-20, -20, green), at(-20, 80, green), at(80, -20, green)};  // clockwise on screen
    t.raster.triangle(v[0], v[1], v[2], nullptr, BlendMode::Alpha);
    for (int y = 0; y < t.image.height(); ++y)
        for (int x = 0; x < t.image.width(); ++x)
            ASSERT_EQ(t.image.at(x, y).g, x >= 5 && x < 15 && y >= 5 && y < 10 ? 255 : 0) << x << "," << y;
}

TEST(SpanRaster, CornersThatAreNotNumbersOrFarOffDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The value 1e9 is an ordinary float, but in sixteenths of a pixel it no longer fits into 32
    // bits.
    const float bad[] = {nan, inf, -inf, 1e9f};
    for (float b : bad) {
        Target t;
        // Only one coordinate is bad and the other two corners lie on the target, so a triangle
        // drawn in part would leave visible pixels.
        const RasterVertex v[3] = {at(b, 2), at(30, 2), at(10, 25)};
        t.raster.triangle(v[0], v[1], v[2], nullptr, BlendMode::Alpha);
        for (int y = 0; y < t.image.height(); ++y)
            for (int x = 0; x < t.image.width(); ++x) ASSERT_EQ(t.image.at(x, y).r, 0) << b;
    }
}

TEST(SpanRaster, TextureCoordinatesThatAreNotNumbersOrHugeStayOnTheImage) {
    // With a single colour in the image, the test does not ask which texel an odd coordinate
    // selects, only that it is one of the image's own and that the pixel is drawn.
    const Image tex(2, 2, {0, 200, 0, 255});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {nan, std::numeric_limits<float>::infinity(), 1e30f, -1e30f};
    for (float u : odd) {
        Target t;
        const Rgba8 white{255, 255, 255, 255};
        const RasterVertex v[3] = {{0, 0, white, u, 0}, {40, 0, white, 1, 0}, {0, 30, white, 0, u}};
        t.raster.triangle(v[0], v[1], v[2], &tex, BlendMode::Alpha);
        EXPECT_EQ(t.image.at(2, 2), (Rgba8{0, 200, 0, 255})) << u;
    }
}

TEST(SpanRaster, TexelsOutsideTheImageTakeItsEdge) {
    Image tex(2, 1);
    tex.set(0, 0, Rgba8{255, 0, 0, 255});
    tex.set(1, 0, Rgba8{0, 0, 255, 255});
    Target t;
    const Rgba8 white{255, 255, 255, 255};
    // Across 40 pixels u runs from -1 to 2. The centre of column 2 gets -1 + 3 * 2.5 / 40 = -0.81
    // and that of column 37 gets 1.81, both well outside 0..1.
    const RasterVertex v[4] = {{0, 0, white, -1, 0}, {40, 0, white, 2, 0}, {40, 30, white, 2, 1}, {0, 30, white, -1, 1}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    t.raster.triangles(v, idx, 6, &tex, BlendMode::Alpha);
    EXPECT_EQ(t.image.at(2, 15), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(t.image.at(37, 15), (Rgba8{0, 0, 255, 255}));
}


TEST(SpanRaster, ATurnedTextureShowsEveryTexelOverItsShare) {
    // SDL's software triangles stretch uv 0..1 over all texels but the last;
    // here each of four texels takes a quarter of the quad.
    Image tex(4, 1);
    const Rgba8 colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i) tex.set(i, 0, colours[i]);
    Image img(100, 10, {0, 0, 0, 255});
    SpanRaster raster(img.data(), img.width(), img.height());
    const Rgba8 tint{255, 255, 255, 255};
    // Sheared a little, so it is no upright copy.
    const RasterVertex v[4] = {{0, 10, tint, 0, 1}, {80, 10, tint, 1, 1}, {80.5f, 0, tint, 1, 0}, {0.5f, 0, tint, 0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    raster.triangles(v, idx, 6, &tex, BlendMode::Alpha);
    int counts[4] = {};
    // Row 5 crosses the quad, which is 80 wide, so each texel is due 20 pixels; the shear and the
    // centre rule may move a border by one. Columns beyond the quad stay black and match none of
    // the four colours.
    for (int x = 0; x < 100; ++x)
        for (int i = 0; i < 4; ++i)
            if (img.at(x, 5) == colours[i]) ++counts[i];
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(counts[i], 20, 1) << "texel " << i;
}

// ---- drawing in bands ------------------------------------------------------------------------------

// Triangles of every kind (shaded, textured upright and turned, magnified,
// blended and added, clipped) drawn in bands of rows must give the very
// pixels of one raster drawing them all: the frame is drawn in bands on
// several threads.
TEST(SpanRasterBands, EveryBandSplitGivesThePixelsOfOneRaster) {
    Image tex(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            tex.set(x, y, Rgba8{static_cast<uint8_t>(x * 36), static_cast<uint8_t>(y * 60), 90, static_cast<uint8_t>(120 + x * 19)});
    // A fixed seed gives the same draws on each run with the same C library, so a failure can be
    // repeated.
    std::srand(7);
    const auto rnd = [](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(std::rand()) / RAND_MAX; };
    const auto colour = [&] {
        return Rgba8{static_cast<uint8_t>(rnd(0, 255)), static_cast<uint8_t>(rnd(0, 255)), static_cast<uint8_t>(rnd(0, 255)),
                     static_cast<uint8_t>(rnd(0, 255))};
    };
    // One recorded draw. The random choices are all made before the first raster runs, and each
    // split replays the same list; choosing them inside drawInBands would give every split a
    // different picture.
    struct Draw {
        std::vector<RasterVertex> v;
        std::vector<int> idx;
        bool textured;
        BlendMode mode;
        PixelRect clip;
    };
    std::vector<Draw> draws;
    for (int i = 0; i < 120; ++i) {
        Draw d;
        // The choices repeat every 2, 3, 5 and 7 draws. These share no factor, so shape, texture,
        // blend and clip keep meeting in new combinations.
        d.textured = i % 3 != 0;
        d.mode = i % 5 == 0 ? BlendMode::Additive : BlendMode::Alpha;
        d.clip = i % 7 == 0 ? PixelRect{5, 11, 60, 77} : PixelRect{0, 0, 97, 131};
        const Rgba8 flat = colour();
        if (i % 2 == 0) {  // upright quad, sometimes magnified, one colour
            const float x = rnd(-10, 90), y = rnd(-10, 120), w = rnd(2, 60), h = rnd(2, 60);
            d.v = {{x, y, flat, 0, 0}, {x + w, y, flat, 1, 0}, {x + w, y + h, flat, 1, 1}, {x, y + h, flat, 0, 1}};
            d.idx = {0, 1, 2, 0, 2, 3};
        } else {  // any triangle, shaded
            // Corners reach up to 20 pixels outside the image and texture coordinates 0.2 outside
            // 0..1, so clipping and edge texels are exercised too.
            for (int k = 0; k < 3; ++k) d.v.push_back({rnd(-20, 117), rnd(-20, 151), colour(), rnd(-0.2f, 1.2f), rnd(-0.2f, 1.2f)});
            d.idx = {0, 1, 2};
        }
        draws.push_back(d);
    }
    const auto drawInBands = [&](int bandRows) {
        // The starting colour differs from the one used by clear, so a row that no band cleared
        // stands out.
        Image img(97, 131, {1, 2, 3, 4});
        for (int y0 = 0; y0 < img.height(); y0 += bandRows) {
            SpanRaster raster(img.data(), img.width(), img.height());
            // The last band may end past the image: with 32 rows it is 128 to 160, though there
            // are only 131. This relies on setRows holding the range to the image.
            raster.setRows(y0, y0 + bandRows);
            // The clear has to keep to the band's rows, or each band would wipe out those drawn
            // before it.
            raster.clear({10, 20, 30, 255});
            for (const Draw& d : draws) {
                // Setting a clip must not lift the limit on rows. Most clips here are the whole
                // image, and a translucent draw that left its band would be blended again by the
                // next one.
                raster.setClip(d.clip);
                raster.triangles(d.v.data(), d.idx.data(), d.idx.size(), d.textured ? &tex : nullptr, d.mode);
            }
        }
        return img;
    };
    const Image whole = drawInBands(131);
    // Bands of 1 make every row a border, 7 does not divide 131, and 130 leaves a last band of a
    // single row.
    for (int rows : {1, 2, 7, 32, 64, 130}) {
        const Image banded = drawInBands(rows);
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                ASSERT_EQ(banded.at(x, y), whole.at(x, y)) << "bands of " << rows << " rows, pixel " << x << "," << y;
    }
}

// The renderer draws its bands on the pool it is given; one thread or four,
// the Showcase comes out byte for byte the same, at an even and an odd size.
TEST(SpanRasterBands, TheShowcaseIsTheSameOnOneThreadAndOnSeveral) {
    for (const Vec2 size : {Vec2{450, 800}, Vec2{721, 1283}}) {
        Image shots[2];
        // The pools are declared outside the loop, so they outlive the renderers that draw on
        // them.
        WorkerPool alone(0), several(3);
        WorkerPool* pools[2] = {&alone, &several};
        for (int i = 0; i < 2; ++i) {
            quimbly::test::TestGame t;
            t.loadDataScene("Showcase");
            Graphics graphics;
            graphics.addLayer([&t](const FrameContext& f) { t.game().ui().draw(f); });
            auto out = SdlRenderer::offscreen(static_cast<int>(size.x), static_cast<int>(size.y));
            ASSERT_TRUE(out);
            // The pool is handed over before the first frame, so all 30 frames are drawn on it.
            out->drawSpansOn(*pools[i]);
            FramePresenter presenter(t.game(), graphics, *out);
            t.frames(30);
            shots[i] = out->readPixels();
        }
        // The loop below takes its bounds from the first picture and reads the second at the same
        // places, so a mismatch in size has to stop the test here.
        ASSERT_EQ(shots[0].width(), shots[1].width());
        ASSERT_EQ(shots[0].height(), shots[1].height());
        int differing = 0;
        for (int y = 0; y < shots[0].height(); ++y)
            for (int x = 0; x < shots[0].width(); ++x) differing += shots[0].at(x, y) != shots[1].at(x, y);
        EXPECT_EQ(differing, 0) << "at " << size.x << "x" << size.y;
    }
}

// Every pixel against the rule itself, worked out pixel by pixel: covered
// when its centre is inside the triangle, or on a left or top edge, with the
// corners on the raster's grid of sixteenths. Thin, steep, flat-topped and
// off-screen triangles, clipped, and drawn in bands.
TEST(SpanRasterBands, EveryPixelIsCoveredExactlyByTheCentreRule) {
    std::srand(11);
    const auto rnd = [](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(std::rand()) / RAND_MAX; };
    const Rgba8 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    const int w = 61, h = 47;
    for (int t = 0; t < 400; ++t) {
        RasterVertex v[3];
        for (RasterVertex& c : v) c = {rnd(-15, 76), rnd(-15, 62), white, 0, 0};
        if (t % 4 == 1) v[1].y = v[0].y;             // a flat edge
        if (t % 4 == 2) v[2].x = v[1].x;             // an upright edge
        if (t % 4 == 3) v[2] = {v[0].x + rnd(-0.3f, 0.3f), v[0].y + rnd(-40, 40), white, 0, 0};  // a sliver
        const PixelRect clip = t % 3 == 0 ? PixelRect{3, 5, 50, 40} : PixelRect{0, 0, w, h};
        // Heights from 1 to 9 rows, so the triangles are cut at many different places.
        const int bandRows = 1 + t % 9;
        Image img(w, h, black);
        for (int y0 = 0; y0 < h; y0 += bandRows) {
            SpanRaster raster(img.data(), w, h);
            raster.setRows(y0, y0 + bandRows);
            raster.setClip(clip);
            raster.triangle(v[0], v[1], v[2], nullptr, BlendMode::Alpha);
        }
        int64_t X[3], Y[3];
        for (int i = 0; i < 3; ++i) {
            // The expected result needs the same rounded corners as the raster, or pixels close to
            // an edge would disagree. For example, 2.45 becomes 39 sixteenths, just before the
            // centre of pixel 2 at 16 * 2 + 8 = 40.
            X[i] = std::lround(v[i].x * 16.0f);
            Y[i] = std::lround(v[i].y * 16.0f);
        }
        int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
        // This is twice the signed area. Swapping two corners when it is negative gives every
        // triangle the same winding, so that the inner side of each edge is the one where E is
        // positive.
        if (area < 0) std::swap(X[1], X[2]), std::swap(Y[1], Y[2]), area = -area;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Corners in one line give an area of 0 and cover nothing, even where a centre
                // lies exactly on that line.
                bool inside = area != 0 && x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                for (int e = 0; e < 3 && inside; ++e) {
                    const int a = (e + 1) % 3, b = (e + 2) % 3;
                    const int64_t A = -(Y[b] - Y[a]), B = X[b] - X[a];
                    // E tells on which side of the edge from a to b the centre lies. With corners
                    // (0,0), (160,0) and (0,160) in sixteenths, the edge from the first to the
                    // second has A = 0 and B = 160; the centre of pixel 0,0 is (8,8), so E = 160 *
                    // 8 = 1280, which is inside.
                    const int64_t E = A * (16 * x + 8 - X[a]) + B * (16 * y + 8 - Y[a]);
                    // A centre exactly on a shared edge must go to one triangle only. The
                    // neighbour runs along that edge in the other direction, so A and B change
                    // sign and this test gives it the opposite answer.
                    const bool topLeft = A > 0 || (A == 0 && B > 0);
                    inside = E > 0 || (E == 0 && topLeft);
                }
                ASSERT_EQ(img.at(x, y), inside ? white : black)
                    << "triangle " << t << " pixel " << x << "," << y << " (" << v[0].x << "," << v[0].y << " "
                    << v[1].x << "," << v[1].y << " " << v[2].x << "," << v[2].y << ")";
            }
    }
}

}  // namespace
