// Procedural textures: made once per name, the same every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/render/TextureCache.hpp"
#include "platform/render/TextureRecipes.hpp"
#include "platform/services/KeptFile.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/StoreTestSupport.hpp"

using namespace engine;

namespace {

TEST(RenderTextureCache, TheSameNameGivesTheSameTexture) {
    TextureCache cache;
    const TextureId stone = cache.find("stone");
    ASSERT_NE(stone, kNoTexture);
    EXPECT_EQ(cache.find("stone"), stone);
    EXPECT_NE(cache.find("lava"), stone);
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_EQ(cache.version(stone), 1u) << "painted once";
}

TEST(RenderTextureCache, EveryRecipeIsDeterministic) {
    TextureCache a, b;
    for (const std::string& name : proceduralTextureNames()) {
        SCOPED_TRACE(name);
        const Image* x = a.image(a.find(name));
        const Image* y = b.image(b.find(name));
        ASSERT_TRUE(x && y);
        ASSERT_EQ(x->width(), 256);
        ASSERT_EQ(x->height(), 256);
        bool same = true;
        for (int i = 0; i < 256 * 256 && same; ++i) same = x->data()[i] == y->data()[i];
        EXPECT_TRUE(same);
    }
}

TEST(RenderTextureCache, TilingTexturesMeetThemselvesAtTheSeams) {
    TextureCache cache;
    for (const char* name : {"stone", "bricks", "ice", "hazard", "wood", "lava", "noise"}) {
        SCOPED_TRACE(name);
        const Image& img = *cache.image(cache.find(name));
        // The change across the seam (last column to first, last row to
        // first) is one more neighbour step, no larger than the largest inside.
        auto columnStep = [&](int a, int b) {
            long sum = 0;
            for (int y = 0; y < 256; ++y) {
                const Rgba8 p = img.at(a, y), q = img.at(b, y);
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
            return sum;
        };
        auto rowStep = [&](int a, int b) {
            long sum = 0;
            for (int x = 0; x < 256; ++x) {
                const Rgba8 p = img.at(x, a), q = img.at(x, b);
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
            return sum;
        };
        long columns = 0, rows = 0;
        for (int k = 0; k < 255; ++k) {
            columns = std::max(columns, columnStep(k, k + 1));
            rows = std::max(rows, rowStep(k, k + 1));
        }
        EXPECT_LE(columnStep(255, 0), columns);
        EXPECT_LE(rowStep(255, 0), rows);
    }
}

TEST(RenderTextureCache, CracksAreClearWhereThereIsNoCrack) {
    TextureCache cache;
    const Image& img = *cache.image(cache.find("cracks"));
    EXPECT_EQ(img.at(2, 2).a, 0);
    EXPECT_GT(img.at(128, 128).a, 200) << "the cracks start at the centre";
}

// The colour a texture drawn tiny takes: its pixels weighed by their alpha.
TEST(RenderTextureCache, TheMeanColourWeighsPixelsByTheirAlpha) {
    const struct {
        const char* what;
        std::vector<Rgba8> pixels;
        Color mean;
    } cases[] = {
        {"all clear", {{255, 255, 255, 0}, {10, 20, 30, 0}}, {0, 0, 0, 0}},
        {"clear pixels count only in the alpha", {{255, 0, 0, 255}, {0, 255, 255, 0}}, {1, 0, 0, 0.5f}},
        {"half a white over black", {{255, 255, 255, 128}, {0, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}},
         {128.0f / 383, 128.0f / 383, 128.0f / 383, 383.0f / 1020}},
        {"one blue", {{0, 0, 51, 255}}, {0, 0, 0.2f, 1}},
    };
    for (const auto& c : cases) {
        const Image image(static_cast<int>(c.pixels.size()), 1, c.pixels.data());
        const Color m = image.meanColor();
        EXPECT_NEAR(m.r, c.mean.r, 1e-6) << c.what;
        EXPECT_NEAR(m.g, c.mean.g, 1e-6) << c.what;
        EXPECT_NEAR(m.b, c.mean.b, 1e-6) << c.what;
        EXPECT_NEAR(m.a, c.mean.a, 1e-6) << c.what;
    }
}

TEST(RenderTextureCache, UnknownNamesDrawUntexturedAndWarnOnce) {
    log::Capture log;
    TextureCache cache;
    EXPECT_EQ(cache.find("marble"), kNoTexture);
    EXPECT_EQ(cache.find("marble"), kNoTexture);
    EXPECT_EQ(cache.find(""), kNoTexture);
    int warnings = 0;
    for (const auto& line : log.lines()) warnings += line.text.find("marble") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(RenderTextureCache, AddedImagesReplaceInPlace) {
    TextureCache cache;
    const TextureId id = cache.add("label", Image(4, 4, {255, 0, 0, 255}));
    EXPECT_EQ(cache.add("label", Image(8, 2, {0, 255, 0, 255})), id);
    EXPECT_EQ(cache.version(id), 2u) << "the backend uploads it again";
    EXPECT_EQ(cache.image(id)->width(), 8);
    EXPECT_EQ(cache.find("label"), id);
}

}  // namespace

// Kept in a folder, a painted texture is read back on the next start instead
// of painted; a kept file that is cut short or not a texture is painted over.
namespace {

bool samePixels(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int i = 0; i < a.width() * a.height(); ++i)
        if (!(a.data()[i] == b.data()[i])) return false;
    return true;
}

TEST(RenderTextureCache, PaintedTexturesAreKeptInTheFolderAndReadBack) {
    engine::test::TempDir dir;
    TextureCache painted;
    const Image stone = *painted.image(painted.find("stone"));  // a copy: later finds may move the cache's images

    TextureCache first;
    first.keepPaintedIn(dir.path());
    EXPECT_TRUE(samePixels(*first.image(first.find("stone")), stone));
    const auto file = dir.path() / "stone.rgba";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(first.find("no such texture"), kNoTexture);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no such texture.rgba"));

    // What the file holds is what a second start shows: a marked pixel proves it was read.
    const auto keptBytes = readKeptFile(file, keyOf(programIdentity(), "stone"));
    ASSERT_TRUE(keptBytes);
    std::string kept(keptBytes->view());
    kept[8] = '\x01';
    ASSERT_TRUE(writeKeptFile(file, keyOf(programIdentity(), "stone"), kept));
    TextureCache second;
    second.keepPaintedIn(dir.path());
    const Image read = *second.image(second.find("stone"));
    EXPECT_EQ(read.data()[0].r, 1);
    EXPECT_TRUE(samePixels(*painted.image(painted.find("lava")), *second.image(second.find("lava"))));

    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"cut short", kept.substr(0, kept.size() / 2)},
        {"a size that is not its pixels", std::string("\x10\0\0\0\x10\0\0\0", 8) + std::string(100, 'x')},
        {"no size at all", std::string("abc")},
    };
    for (const auto& d : damaged) {
        ASSERT_TRUE(writeKeptFile(file, keyOf(programIdentity(), "stone"), d.bytes));
        TextureCache next;
        next.keepPaintedIn(dir.path());
        EXPECT_TRUE(samePixels(*next.image(next.find("stone")), stone)) << d.what;
        EXPECT_EQ(readKeptFile(file, keyOf(programIdentity(), "stone"))->size(), kept.size()) << d.what << ": kept whole again";
    }
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3);
    TextureCache afterCut;
    afterCut.keepPaintedIn(dir.path());
    EXPECT_TRUE(samePixels(*afterCut.image(afterCut.find("stone")), stone)) << "a file cut short on the disk";
}

// The textures the first frame asked for are listed in the folder; the next
// start reads them back ahead of time and serves them from there. A listed
// file that is damaged, cut short or another build's is painted and kept anew.
TEST(RenderTextureCache, TheFirstFramesTexturesAreReadAheadAtTheNextStart) {
    engine::test::TempDir dir;
    TextureCache painted;
    const Image stone = *painted.image(painted.find("stone"));
    const Image lava = *painted.image(painted.find("lava"));
    const auto list = dir.path() / "first-frame";
    const auto stoneFile = dir.path() / "stone.rgba", lavaFile = dir.path() / "lava.rgba";
    const auto key = [](const char* name) { return keyOf(programIdentity(), name); };
    {
        TextureCache first;
        first.keepPaintedIn(dir.path());
        first.find("stone");
        first.find("lava");
        first.find("no such texture");
        first.firstFrameDrawn();
        first.find("ice");
        first.firstFrameDrawn();
    }
    const auto listed = readKeptFile(list, keyOf(programIdentity(), "first-frame"));
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->view(), "lava\nstone\n") << "asked for before the first frame, and kept";

    // A marked pixel, and the file gone by the time it is asked for: the
    // texture came from what was read ahead.
    std::string kept(readKeptFile(stoneFile, key("stone"))->view());
    std::string marked = kept;
    marked[8] = '\x01';
    ASSERT_TRUE(writeKeptFile(stoneFile, key("stone"), marked));
    {
        TextureCache second;
        second.keepPaintedIn(dir.path());
        EXPECT_TRUE(samePixels(*second.image(second.find("lava")), lava));  // waits for the reading ahead
        std::filesystem::remove(stoneFile);
        EXPECT_EQ(second.image(second.find("stone"))->data()[0].r, 1);
        second.firstFrameDrawn();
    }

    const struct {
        const char* what;
        std::string bytes;
        std::uint64_t key;
    } damaged[] = {
        {"cut short", kept.substr(0, kept.size() / 2), key("stone")},
        {"kept by another build", kept, keyOf(programIdentity() + 1, "stone")},
        {"missing", "", 0},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        if (d.key != 0) ASSERT_TRUE(writeKeptFile(stoneFile, d.key, d.bytes));
        else std::filesystem::remove(stoneFile);
        ASSERT_TRUE(std::filesystem::exists(lavaFile));
        std::filesystem::resize_file(lavaFile, std::filesystem::file_size(lavaFile) - 3);
        TextureCache next;
        next.keepPaintedIn(dir.path());
        EXPECT_TRUE(samePixels(*next.image(next.find("stone")), stone));
        EXPECT_TRUE(samePixels(*next.image(next.find("lava")), lava)) << "a file cut short on the disk";
        next.firstFrameDrawn();
        const auto stoneAgain = readKeptFile(stoneFile, key("stone"));
        const auto lavaAgain = readKeptFile(lavaFile, key("lava"));
        ASSERT_TRUE(stoneAgain && lavaAgain) << "kept anew";
        EXPECT_EQ(stoneAgain->size(), kept.size());
        EXPECT_EQ(lavaAgain->size(), 8 + static_cast<size_t>(lava.width()) * static_cast<size_t>(lava.height()) * 4);
    }

    // A first frame that drew none of them leaves an empty list: the next
    // start reads nothing ahead.
    {
        TextureCache last;
        last.keepPaintedIn(dir.path());
        last.firstFrameDrawn();
    }
    const auto emptied = readKeptFile(list, keyOf(programIdentity(), "first-frame"));
    ASSERT_TRUE(emptied);
    EXPECT_EQ(emptied->view(), "");
}

}  // namespace
