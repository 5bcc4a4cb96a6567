// The draw list: batching for the backend, soft edges, and repeating
// textures cut at their seams.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/TiledFill.hpp"

using namespace engine;

namespace {

// The rectangle and the circle share batch 0. The texture starts batch 1, additive blending
// without the texture batch 2, and the clip batch 3. Popping the clip adds none, since nothing is
// drawn after it.
TEST(RenderDrawList, SameStateSharesABatchAndAChangeStartsOne) {
    DrawList list;
    list.fillRect({0, 0, 10, 10}, {1, 0, 0, 1});
    list.fillCircle({50, 50}, 5, {0, 1, 0, 1});
    ASSERT_EQ(list.batches().size(), 1u);
    list.texturedQuad({Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 7, {1, 1, 1, 1});
    list.setBlend(BlendMode::Additive);
    list.fillRect({0, 0, 1, 1}, {1, 1, 1, 1});
    list.pushClip({0, 0, 5, 5});
    list.fillRect({0, 0, 1, 1}, {1, 1, 1, 1});
    list.popClip();
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_EQ(list.batches()[1].texture, 7u);
    EXPECT_EQ(list.batches()[2].blend, BlendMode::Additive);
    EXPECT_TRUE(list.batches()[3].clipped);
    // A running total: each batch must start where the one before it ended, and the final sum must
    // equal the whole index list, so no index is skipped or drawn twice.
    uint32_t indices = 0;
    for (const DrawBatch& b : list.batches()) {
        EXPECT_EQ(b.firstIndex, indices) << "batches cover the indices in order";
        // Batches hold whole triangles, so none is split between two states.
        EXPECT_EQ(b.indexCount % 3, 0u);
        indices += b.indexCount;
    }
    EXPECT_EQ(indices, list.indices().size());
}

TEST(RenderDrawList, NestedClipsIntersect) {
    DrawList list;
    list.pushClip({0, 0, 100, 100});
    list.pushClip({50, 50, 100, 100});
    list.fillRect({0, 0, 1, 1}, {1, 1, 1, 1});
    // The second clip spans 50..150 and the first ends at 100, which leaves 50..100, or 50 wide
    // and 50 high. The small rectangle lies outside that, but it is still needed, because the clip
    // is read from the batch it creates.
    EXPECT_EQ(list.batches().back().clip, (Rect{50, 50, 50, 50}));
}

TEST(RenderDrawList, TheSoftEdgeFadesOutOnePixelOutside) {
    DrawList list;
    list.setPixelSize(0.5f);  // two output pixels per canvas pixel
    list.fillRect({0, 0, 10, 10}, {1, 1, 1, 1});
    int outer = 0;
    for (const DrawVertex& v : list.vertices()) {
        // Zero alpha marks the outer end of the fade; the vertices skipped here belong to the
        // visible shape.
        if (v.color.a != 0) continue;
        ++outer;
        // The largest distance past any of the four sides, negative when inside. A corner vertex
        // at (-0.5, -0.5) gives max(0.5, -10.5, 0.5, -10.5) = 0.5, so corners measure the same as
        // sides and not 0.707.
        const float outside = std::max({-v.position.x, v.position.x - 10, -v.position.y, v.position.y - 10});
        EXPECT_NEAR(outside, 0.5f, 1e-4f);
    }
    // One transparent vertex for each corner of the rectangle.
    EXPECT_EQ(outer, 4);
}

TEST(RenderDrawList, ABrokenMeshDrawsNothing) {
    DrawList list;
    const DrawVertex v[3] = {};
    // Index 3 is one past the last of the three vertices, and that alone must keep the whole mesh
    // out of the list.
    const int bad[3] = {0, 1, 3};
    list.triangles(v, bad, kNoTexture);
    EXPECT_TRUE(list.indices().empty());
}

TEST(RenderTiledFill, CutsAtEverySeamAndKeepsTextureCoordinatesInOneCopy) {
    struct Case {
        const char* what;
        Vec2 scale, offset;
        size_t pieces;
    };
    // The expected pieces follow from the seams crossed. With one copy and an offset of 0.25, u
    // runs from 0.25 to 1.25 and crosses the seam at 1 once, giving 2 pieces; half a copy in both
    // directions gives 2 * 2 = 4.
    const Case cases[] = {
        {"one copy", {1, 1}, {0, 0}, 1},
        {"two by three copies", {2, 3}, {0, 0}, 6},
        {"one copy, scrolled", {1, 1}, {0.25f, 0}, 2},
        {"scrolled both ways", {1, 1}, {0.5f, 0.5f}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        const Vec2 points[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        Vec2 uvs[4];
        for (int i = 0; i < 4; ++i)
            uvs[i] = Vec2{points[i].x / 100 * c.scale.x, points[i].y / 100 * c.scale.y} + c.offset;
        fillTiled(list, points, uvs, 3, {1, 1, 1, 1}, {1, 1, 1, 1});
        ASSERT_FALSE(list.batches().empty());
        const DrawBatch& textured = list.batches().front();
        EXPECT_EQ(textured.texture, 3u);
        float area = 0;
        size_t pieces = 0;
        // Each piece is a fan from its first vertex; add up what the pieces cover.
        for (uint32_t k = 0; k < textured.indexCount; k += 3) {
            // Plain k works as a position in the index list because the front batch starts at
            // index 0.
            const auto& vs = list.vertices();
            const auto& ix = list.indices();
            const Vec2 a = vs[static_cast<size_t>(ix[k])].position, b = vs[static_cast<size_t>(ix[k + 1])].position,
                       d = vs[static_cast<size_t>(ix[k + 2])].position;
            // Half the absolute cross product of two sides, so the winding of a triangle does not
            // matter.
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
            // Triangles of one fan share their first index, so a change of that index means the
            // next piece has begun.
            if (k == 0 || ix[k] != ix[k - 3]) ++pieces;
        }
        // Pieces overlap by about a pixel at the seams, never more.
        EXPECT_GE(area, 100 * 100 - 0.1f);
        // Each piece beyond the first may add up to 2 * 100 of overlap: six pieces may cover at
        // most 11000.1. The lower bound above catches gaps between pieces.
        EXPECT_LE(area, 100 * 100 + 2 * 100 * static_cast<float>(c.pieces - 1) + 0.1f);
        EXPECT_EQ(pieces, c.pieces);
        for (uint32_t k = 0; k < textured.indexCount; ++k) {
            const Vec2 uv = list.vertices()[static_cast<size_t>(list.indices()[textured.firstIndex + k])].uv;
            EXPECT_GE(uv.x, 0);
            EXPECT_LE(uv.x, 1);
            EXPECT_GE(uv.y, 0);
            EXPECT_LE(uv.y, 1);
        }
    }
}

TEST(RenderTiledFill, ScrollingByAWholeCopyLooksTheSame) {
    auto texcoords = [](Vec2 offset) {
        DrawList list;
        const Vec2 points[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        Vec2 uvs[4];
        // The extra 0.3 makes u run from 0.3 to 1.3, so a seam falls inside the square and the
        // cutting is exercised, not just the plain case.
        for (int i = 0; i < 4; ++i) uvs[i] = Vec2{points[i].x / 10, points[i].y / 10} + offset + Vec2{0.3f, 0};
        fillTiled(list, points, uvs, 1, {1, 1, 1, 1}, {1, 1, 1, 1});
        std::vector<float> out;
        for (const DrawVertex& v : list.vertices()) out.insert(out.end(), {v.uv.x, v.uv.y});
        return out;
    };
    // Whole copies in both directions, one of them negative. The comparison is vertex by vertex,
    // so the cuts must also come out in the same order.
    const std::vector<float> a = texcoords({0, 0}), b = texcoords({3, -2});
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-4f);
}

}  // namespace
