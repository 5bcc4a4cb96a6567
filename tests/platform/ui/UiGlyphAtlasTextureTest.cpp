// A glyph atlas and its texture: the texture cache holds the atlas's own
// image rather than a copy, and glyphs packed later, also those that make the
// atlas grow, reach the texture with a new version at the next upload.
#include <gtest/gtest.h>

#include "platform/render/TextureCache.hpp"
#include "platform/ui/FontLibrary.hpp"

using namespace engine;

namespace {

bool hasInk(const Image& image, const GlyphAtlas::Cell& c) {
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x)
            if (image.at(x, y).a > 0) return true;
    return false;
}

TEST(UiGlyphAtlasTexture, TheCacheSharesTheAtlasImageAndSeesEveryGlyphPackedAfterTheUpload) {
    FontLibrary fonts;
    GlyphAtlas* atlas = fonts.atlas(FontStyle::Bold, 40);
    if (!atlas) GTEST_SKIP() << "no DejaVu fonts in " << fonts.directory();

    TextureCache textures;
    const TextureId id = atlas->upload(textures);
    ASSERT_NE(id, kNoTexture);
    EXPECT_EQ(textures.image(id), &atlas->image()) << "one image, not two";
    const uint32_t first = textures.version(id);
    EXPECT_EQ(atlas->upload(textures), id);
    EXPECT_EQ(textures.version(id), first) << "nothing new, nothing to send again";

    const GlyphAtlas::Cell& e = atlas->cell(U'é');
    ASSERT_TRUE(e.ink);
    EXPECT_EQ(atlas->upload(textures), id);
    EXPECT_GT(textures.version(id), first);
    ASSERT_EQ(textures.image(id), &atlas->image());
    EXPECT_TRUE(hasInk(*textures.image(id), e));

    // Cyrillic and Greek fill the atlas until it grows; the cache then has the grown image.
    const int height = atlas->image().height();
    for (char32_t ch = 0x370; ch < 0x530 && atlas->image().height() == height; ++ch) atlas->cell(ch);
    ASSERT_GT(atlas->image().height(), height);
    const uint32_t beforeGrowth = textures.version(id);
    EXPECT_EQ(atlas->upload(textures), id);
    EXPECT_GT(textures.version(id), beforeGrowth);
    EXPECT_EQ(textures.image(id), &atlas->image());
    EXPECT_EQ(textures.image(id)->height(), atlas->image().height());
    EXPECT_TRUE(hasInk(*textures.image(id), atlas->cell(U'é'))) << "glyphs keep their places when it grows";

    // A second cache (another window's) is given the same image.
    TextureCache other;
    const TextureId there = atlas->upload(other);
    EXPECT_EQ(other.image(there), &atlas->image());
}

}  // namespace
