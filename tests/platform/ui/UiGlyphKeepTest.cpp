// Kept between launches, a font's packed glyphs read back exactly as they were
// rendered; kept bytes that are damaged or of another size are rendered over.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/KeptFile.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/StoreTestSupport.hpp"
#include "platform/ui/FontLibrary.hpp"

using namespace engine;

namespace {

bool sameCell(const GlyphAtlas::Cell& x, const GlyphAtlas::Cell& y) {
    return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h && x.left == y.left && x.advance == y.advance &&
           x.ink == y.ink;
}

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
    // Kerning, kept or asked of the font, as the font has it.
    const auto font = TtfFont::open(FontLibrary().directory() / "DejaVuSans-Bold.ttf", 23);
    int kerned = 0;
    for (char32_t x = 32; x < 127; ++x)
        for (char32_t y = 32; y < 127; ++y) {
            const auto k = static_cast<float>(font->kerning(x, y));
            kerned += k != 0;
            ASSERT_EQ(a.kerning(x, y), k) << static_cast<char>(x) << static_cast<char>(y);
            ASSERT_EQ(b.kerning(x, y), k) << static_cast<char>(x) << static_cast<char>(y);
        }
    EXPECT_GT(kerned, 20) << "the font kerns some pairs";
    for (char32_t ch = 32; ch < 127; ++ch) EXPECT_TRUE(sameCell(a.cell(ch), b.cell(ch))) << "glyph " << static_cast<char>(ch);
}

// Bold at 23 pixels rendered with nothing kept, to compare with, and a
// folder to keep atlases in.
class UiGlyphKeep : public ::testing::Test {
protected:
    void SetUp() override {
        rendered = plain.atlas(FontStyle::Bold, 23);
        if (!rendered) GTEST_SKIP() << "no DejaVu fonts in " << plain.directory();
    }
    FontLibrary plain;
    GlyphAtlas* rendered = nullptr;
    engine::test::TempDir dir;
};

TEST_F(UiGlyphKeep, AKeptAtlasReadsBackAsRenderedAndADamagedOneIsRenderedAgain) {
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

// The atlases the first screen needed are listed; the next start reads them
// back ahead of time and they come out as rendered. A list or an atlas that
// does not read back costs only the work: the atlas is rendered again.
TEST_F(UiGlyphKeep, TheFirstScreensAtlasesAreReadAheadAtTheNextStart) {
    {
        FontLibrary first;
        first.keepAtlasesIn(dir.path());
        ASSERT_TRUE(first.atlas(FontStyle::Bold, 23));
        ASSERT_TRUE(first.atlas(FontStyle::Regular, 17));
        first.firstScreenDrawn();
        ASSERT_TRUE(first.atlas(FontStyle::Bold, 40)) << "made after the first screen: not listed";
    }
    const auto list = dir.path() / "first-screen";
    ASSERT_TRUE(std::filesystem::exists(list));
    const auto kept = readKeptFile(list, keyOf(programIdentity(), "first-screen"));
    ASSERT_TRUE(kept);
    const std::string listed(kept->view());
    EXPECT_NE(listed.find("bold 23"), std::string::npos) << listed;
    EXPECT_NE(listed.find("regular 17"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("40"), std::string::npos) << listed;

    {
        FontLibrary second;
        second.keepAtlasesIn(dir.path());
        GlyphAtlas* read = second.atlas(FontStyle::Bold, 23);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->restored());
        expectSameAtlas(*rendered, *read);
        EXPECT_TRUE(second.atlas(FontStyle::Regular, 17)->restored());
        second.firstScreenDrawn();
    }

    // A damaged atlas named on the list, and a list of nonsense.
    std::filesystem::resize_file(dir.path() / "DejaVuSans-Bold-23.atlas", 100);
    {
        FontLibrary third;
        third.keepAtlasesIn(dir.path());
        GlyphAtlas* again = third.atlas(FontStyle::Bold, 23);
        ASSERT_TRUE(again);
        EXPECT_FALSE(again->restored());
        expectSameAtlas(*rendered, *again);
    }
    ASSERT_TRUE(writeKeptFile(list, keyOf(programIdentity(), "first-screen"), "bold\nitalic 12\nbold 9999\nbold x\n"));
    FontLibrary fourth;
    fourth.keepAtlasesIn(dir.path());
    ASSERT_TRUE(fourth.atlas(FontStyle::Bold, 23));
    EXPECT_TRUE(fourth.atlas(FontStyle::Bold, 23)->restored()) << "kept again by the third start";
}

// Read back from kept bytes, an atlas answers from what was kept (its
// glyphs, the printable range's kerning, the line's metrics) and opens its
// font only for what it lacks. Without the font it still draws what it has,
// and the replacement glyph for anything else, with no kerning; the font's
// absence is told once, when it was first needed.
TEST_F(UiGlyphKeep, ARestoredAtlasOpensItsFontOnlyForWhatItLacks) {
    const std::string saved = rendered->saved();
    const struct {
        const char* name;
        std::filesystem::path font;
    } cases[] = {
        {"the font at hand", plain.directory() / "DejaVuSans-Bold.ttf"},
        {"the font gone", dir.path() / "DejaVuSans-Bold.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool present = std::filesystem::exists(c.font);
        int missing = 0;
        std::optional<GlyphAtlas::Restored> restored = GlyphAtlas::restoredFrom(saved);
        ASSERT_TRUE(restored);
        GlyphAtlas atlas(LazyFont(c.font, 23, [&missing] { ++missing; }), "x", std::move(*restored));
        EXPECT_EQ(atlas.lineHeight(), rendered->lineHeight());
        EXPECT_EQ(atlas.ascent(), rendered->ascent());
        EXPECT_EQ(atlas.lineSkip(), rendered->lineSkip());
        for (char32_t ch = 32; ch < 127; ++ch) {
            ASSERT_TRUE(sameCell(atlas.cell(ch), rendered->cell(ch))) << "glyph " << static_cast<char>(ch);
            for (char32_t next = 32; next < 127; ++next) ASSERT_EQ(atlas.kerning(ch, next), rendered->kerning(ch, next));
        }
        EXPECT_FALSE(atlas.fontOpened()) << "everything asked was kept";

        const GlyphAtlas::Cell accented = atlas.cell(U'é');
        const GlyphAtlas::Cell& replacement = atlas.cell(GlyphAtlas::kReplacement);
        EXPECT_EQ(atlas.fontOpened(), present);
        if (present) {
            EXPECT_TRUE(accented.ink && accented.x == rendered->cell(U'é').x && accented.y == rendered->cell(U'é').y)
                << "packed where a rendered atlas packs it";
            EXPECT_EQ(atlas.kerning(U'é', U'T'), rendered->kerning(U'é', U'T'));
        } else {
            EXPECT_TRUE(accented.x == replacement.x && accented.y == replacement.y && accented.advance == replacement.advance)
                << "drawn as the replacement glyph";
            EXPECT_EQ(atlas.cell(U'ü').advance, replacement.advance);
            EXPECT_EQ(atlas.kerning(U'é', U'T'), 0.0f);
        }
        EXPECT_EQ(missing, present ? 0 : 1) << "told once, when first needed";
    }
}

// The library keeps drawing the kept glyphs of a font that went missing
// after the start read them ahead; it warns once, as when a font is missing
// at the start, when an atlas first needs the font, and makes no new atlas
// of it.
TEST_F(UiGlyphKeep, AFontGoneAfterItsGlyphsWereReadAheadIsToldOfWhenNeeded) {
    engine::test::TempDir fonts;
    std::filesystem::copy_file(plain.directory() / "DejaVuSans-Bold.ttf", fonts.path() / "DejaVuSans-Bold.ttf");
    {
        FontLibrary first(fonts.path());
        first.keepAtlasesIn(dir.path());
        ASSERT_TRUE(first.atlas(FontStyle::Bold, 23));
        first.firstScreenDrawn();
    }
    log::Capture log;
    FontLibrary second(fonts.path());
    second.keepAtlasesIn(dir.path());
    std::filesystem::remove(fonts.path() / "DejaVuSans-Bold.ttf");
    GlyphAtlas* read = second.atlas(FontStyle::Bold, 23);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->restored());
    EXPECT_TRUE(read->cell(U'A').ink);
    EXPECT_EQ(read->kerning(U'T', U'o'), rendered->kerning(U'T', U'o'));
    EXPECT_FALSE(log.contains(log::Level::Warning, "not drawn")) << "nothing was missed yet";

    EXPECT_EQ(read->cell(U'é').advance, read->cell(GlyphAtlas::kReplacement).advance);
    EXPECT_EQ(second.atlas(FontStyle::Bold, 30), nullptr);
    EXPECT_EQ(second.metrics(FontStyle::Bold, 31), nullptr);
    EXPECT_EQ(second.atlas(FontStyle::Regular, 23), nullptr) << "never there";
    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.level == log::Level::Warning && line.text.find("DejaVuSans-Bold.ttf is not drawn") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.contains(log::Level::Warning, "DejaVuSans.ttf is not drawn"));
    EXPECT_EQ(second.atlas(FontStyle::Bold, 23), read) << "the atlas it has stays";
}

}  // namespace
