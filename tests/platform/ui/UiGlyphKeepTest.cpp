// Kept between launches, a font's packed glyphs read back exactly as they were
// rendered; kept bytes that are damaged or of another size are rendered over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/services/KeptFile.hpp"
#include "platform/store/StoreTestSupport.hpp"
#include "platform/ui/FontLibrary.hpp"

using namespace engine;

namespace {

void expectSameAtlas(GlyphAtlas& a, GlyphAtlas& b) {
    // A glyph beyond the kept ones is packed after them in both, in the same place.
    const GlyphAtlas::Cell &e = a.cell(U'é'), &f = b.cell(U'é');
    EXPECT_TRUE(e.ink && e.x == f.x && e.y == f.y && e.w == f.w);
    ASSERT_EQ(a.image().width(), b.image().width());
    ASSERT_EQ(a.image().height(), b.image().height());
    bool samePixels = true;
    for (int i = 0; i < a.image().width() * a.image().height() && samePixels; ++i)
        samePixels = a.image().data()[i] == b.image().data()[i];
    EXPECT_TRUE(samePixels);
    for (char32_t ch = 32; ch < 127; ++ch) {
        const GlyphAtlas::Cell &x = a.cell(ch), &y = b.cell(ch);
        EXPECT_TRUE(x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h && x.left == y.left && x.advance == y.advance &&
                    x.ink == y.ink)
            << "glyph " << static_cast<char>(ch);
    }
}

TEST(UiGlyphKeep, AKeptAtlasReadsBackAsRenderedAndADamagedOneIsRenderedAgain) {
    FontLibrary plain;
    GlyphAtlas* rendered = plain.atlas(FontStyle::Bold, 23);
    if (!rendered) GTEST_SKIP() << "no DejaVu fonts in " << plain.directory();

    engine::test::TempDir dir;
    FontLibrary first;
    first.keepAtlasesIn(dir.path());
    GlyphAtlas* made = first.atlas(FontStyle::Bold, 23);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->restored());
    const auto file = dir.path() / "DejaVuSans-Bold-23.atlas";
    ASSERT_TRUE(std::filesystem::exists(file));

    FontLibrary second;
    second.keepAtlasesIn(dir.path());
    GlyphAtlas* read = second.atlas(FontStyle::Bold, 23);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->restored());
    expectSameAtlas(*rendered, *read);
    // White glyphs on clear black are kept as their alpha and a bit a pixel.
    const auto pixels = static_cast<std::uintmax_t>(read->image().width()) * static_cast<std::uintmax_t>(read->image().height());
    EXPECT_LT(std::filesystem::file_size(file), pixels * 2) << "the atlas was kept as full colour";
    EXPECT_FALSE(second.atlas(FontStyle::Bold, 24)->restored()) << "another size is its own";

    // Kept bytes that do not read back whole are not used: the glyphs are rendered.
    const std::string saved = made->saved();
    std::string outOfPlace = saved;
    outOfPlace[7 * 4 + 4] = '\x7f';  // the first cell's x, far outside the image
    outOfPlace[7 * 4 + 7] = '\x7f';
    std::string unknownForm = saved;
    unknownForm[0] = '\x09';  // the pixels' form
    const std::string damaged[] = {std::string("short"), saved.substr(0, saved.size() - 5), saved + "x",
                                   std::string(saved.size(), '\0'), outOfPlace, unknownForm};
    for (const std::string& bytes : damaged) {
        const std::string_view view = bytes;
        GlyphAtlas atlas(TtfFont::open(plain.directory() / "DejaVuSans-Bold.ttf", 23), "x", &view);
        EXPECT_FALSE(atlas.restored()) << bytes.size() << " bytes";
        expectSameAtlas(*rendered, atlas);
    }
}

}  // namespace
