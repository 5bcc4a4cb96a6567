// Interface text: the markup parser, line breaking, and labels drawn with the
// real font - or not drawn, with a warning, when the font is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/StoreTestSupport.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/TextLayout.hpp"

using namespace engine;

namespace {

// ---- markup ----------------------------------------------------------------------

TextRun text(std::string s, std::optional<Color> c = std::nullopt) {
    TextRun r;
    r.text = std::move(s);
    r.color = c;
    return r;
}

// The run expected for a sprite tag: its text stays empty, and a colour is given only where the
// tag stands inside a coloured span.
TextRun sprite(int index, std::optional<Color> c = std::nullopt) {
    TextRun r;
    r.kind = TextRun::Kind::Sprite;
    r.sprite = index;
    r.color = c;
    return r;
}

struct MarkupCase {
    const char* source;
    std::vector<TextRun> want;
};

// An inner colour hides the outer one until it closes, so a and c share a colour around b. A
// colour left open lasts to the end of the text. Unknown tags stay in the text as written, and so
// does a colour tag whose value cannot be read, although its closing tag is still dropped. An
// empty source gives no runs at all.
TEST(UiRichText, SplitsTextSpritesAndColouredRuns) {
    // Eight hex digits carry the alpha in the last two: 80 is 128 of 255, hence the fraction.
    const Color red{1, 0, 0, 1}, half{0, 1, 0, 128 / 255.0f};
    const MarkupCase cases[] = {
        {"You have <sprite=0> 50", {text("You have "), sprite(0), text(" 50")}},
        {"+<sprite=0>1,234", {text("+"), sprite(0), text("1,234")}},
        {"<color=#ff0000>Best</color>: 12 M", {text("Best", red), text(": 12 M")}},
        {"<color=#00ff0080>a<color=red>b</color>c</color>", {text("a", half), text("b", red), text("c", half)}},
        {"<color=\"#ff0000\"><sprite=0></color>", {sprite(0, red)}},
        {"<color=#ff0000>never closed", {text("never closed", red)}},
        {"<b>as written</b> and 1 < 2", {text("<b>as written</b> and 1 < 2")}},
        {"<color=#nothex>x</color>", {text("<color=#nothex>x")}},
        {"", {}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(parseRichText(c.source), c.want);
    }
}

// ---- line breaking, with a font whose every glyph is 10 wide ------------------------

class BlockFont final : public GlyphMetrics {
public:
    float advance(char32_t) override { return 10; }
    float kerning(char32_t, char32_t) override { return 0; }
    // Height and skip differ, so using one for the other shows in the numbers: n lines are 20 + 24
    // * (n - 1) tall, 44 for two.
    float lineHeight() const override { return 20; }
    float lineSkip() const override { return 24; }
    float ascent() const override { return 16; }
};

// The layout's lines as text, each glyph at the place the layout gave it.
std::vector<std::string> linesOf(const TextLayout& layout) {
    // Sized from the line count rather than from the glyphs, so a blank line comes out as an empty
    // string. Spaces get no glyph in the layout, so words on one line read joined, "one two" as
    // "onetwo". The cast to char limits this helper to ASCII sources.
    std::vector<std::string> lines(static_cast<size_t>(layout.lineCount));
    for (const auto& g : layout.glyphs) lines[static_cast<size_t>(g.line)] += static_cast<char>(g.ch);
    return lines;
}

struct BreakCase {
    const char* source;
    float width;
    bool wrap;
    std::vector<std::string> want;
};

// A line may fill the width exactly: "one two" is 70 wide and stays whole in a box of 70, but
// breaks in one of 60. A single word wider than the box, such as "unbreakable" at 110 in 50, is
// kept whole and runs over.
TEST(UiTextLayout, BreaksAtNewlinesAndBetweenWordsThatDoNotFit) {
    const BreakCase cases[] = {
        {"one two three", 100, true, {"onetwo", "three"}},
        {"one two three", 70, true, {"onetwo", "three"}},
        {"one two three", 60, true, {"one", "two", "three"}},
        {"one two three", 60, false, {"onetwothree"}},
        {"Coin Award: \n5", 300, true, {"CoinAward:", "5"}},
        {"a\n\nb", 300, true, {"a", "", "b"}},
        {"unbreakable word", 50, true, {"unbreakable", "word"}},
    };
    BlockFont font;
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.source);
        TextBoxOptions box{c.width, 200, TextAlign::Left, TextVerticalAlign::Top, c.wrap, 1};
        EXPECT_EQ(linesOf(layoutText(parseRichText(c.source), font, box)), c.want);
    }
}

TEST(UiTextLayout, AlignsEachLineInTheBox) {
    BlockFont font;
    struct Case {
        TextAlign h;
        TextVerticalAlign v;
        Vec2 firstPen;  // "abc" over "de" in a 100 x 100 box, two lines 24 apart, 44 tall
    };
    // The first line is 30 wide, so centring starts it at (100 - 30) / 2 = 35 and right alignment
    // at 70. The block of lines gives (100 - 44) / 2 = 28 for the middle and 56 for the bottom.
    // The top line's pen is at y 0 although the ascent is 16, so a pen marks the top of its line
    // and not the baseline.
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, {0, 0}},
        {TextAlign::Center, TextVerticalAlign::Middle, {35, 28}},
        {TextAlign::Right, TextVerticalAlign::Bottom, {70, 56}},
    };
    for (const Case& c : cases) {
        TextBoxOptions box{100, 100, c.h, c.v, true, 1};
        const TextLayout layout = layoutText(parseRichText("abc\nde"), font, box);
        EXPECT_EQ(layout.glyphs.front().pen, c.firstPen);
        // The last glyph is the e of the second line; layout y grows downwards, so the line skip
        // is added.
        EXPECT_FLOAT_EQ(layout.glyphs.back().pen.y, c.firstPen.y + 24);
    }
}

TEST(UiTextLayout, AnInlineSpriteTakesRoomOnTheLine) {
    BlockFont font;
    TextBoxOptions box{300, 100, TextAlign::Left, TextVerticalAlign::Top, true, 1};
    const TextLayout layout = layoutText(parseRichText("<sprite=0>50"), font, box);
    ASSERT_EQ(layout.sprites.size(), 1u);
    // Measured from the line height of 20; the skip of 24 would give 18.
    EXPECT_FLOAT_EQ(layout.sprites[0].size, 15);  // three quarters of the line
    EXPECT_FLOAT_EQ(layout.glyphs.front().pen.x, inlineSpriteAdvance(font));
}

// ---- labels drawn with the font --------------------------------------------------------

class UiLabel : public uitest::UiFixture {
protected:
    Label& label = element("Height", {50, 600, 350, 80}).add<Label>();

    // Whether the part of the atlas under some drawn triangle holds ink.
    bool inkDrawn() const {
        for (const DrawBatch& b : list.batches()) {
            const Image* atlas = textures.image(b.texture);
            if (!atlas) continue;
            for (uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3)
                if (inkUnder(*atlas, i)) return true;
        }
        return false;
    }
    // Takes the box around the triangle's three texture coordinates and looks for a texel in it
    // that is not fully transparent. For half of a rectangular glyph quad that box is the whole
    // glyph, so ink in the other half counts too.
    bool inkUnder(const Image& atlas, uint32_t firstIndex) const {
        float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
        for (uint32_t k = 0; k < 3; ++k) {
            const Vec2 uv = list.vertices()[static_cast<size_t>(list.indices()[firstIndex + k])].uv;
            u0 = std::min(u0, uv.x), u1 = std::max(u1, uv.x), v0 = std::min(v0, uv.y), v1 = std::max(v1, uv.y);
        }
        // The end is exclusive, which keeps x and y inside the image when a coordinate is 1.
        for (auto y = static_cast<int>(v0 * atlas.height()); y < static_cast<int>(v1 * atlas.height()); ++y)
            for (auto x = static_cast<int>(u0 * atlas.width()); x < static_cast<int>(u1 * atlas.width()); ++x)
                if (atlas.at(x, y).a > 0) return true;
        return false;
    }
};

TEST_F(UiLabel, DrawsItsTextAsGlyphQuadsInsideItsRectangle) {
    label.text = "Best: 1,234 M";
    draw();
    // An empty list would let the loop below pass without checking a vertex, so the test stops
    // here.
    ASSERT_FALSE(list.vertices().empty()) << "the font was not found in " << ui.fonts().directory();
    EXPECT_TRUE(inkDrawn());
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_GE(v.position.x, 50);
        EXPECT_LE(v.position.x, 400);
        EXPECT_GE(v.position.y, 600);
        EXPECT_LE(v.position.y, 680);
    }
}

TEST_F(UiLabel, AnOutlineDrawsBehindTheText) {
    label.text = "12";
    draw();
    const size_t plain = list.vertices().size();
    label.effect = TextEffect::Outline;
    draw();
    // Nine times the vertices: the text itself and eight further copies. Those copies have to come
    // earlier in the list, or they would be painted over the text. The count also needs draw() to
    // start the list afresh; added to the plain one it would be ten times.
    EXPECT_EQ(list.vertices().size(), plain * 9);
    EXPECT_EQ(list.vertices().front().color.r, 0) << "the dark edge comes first";
    EXPECT_EQ(list.vertices().back().color, label.color);
}

TEST_F(UiLabel, TheCoinTagDrawsAGoldCoinBesideTheDigits) {
    label.text = "<sprite=0>50";
    draw();
    const DrawBatch* coin = nullptr;
    for (const DrawBatch& b : list.batches())
        if (textures.name(b.texture).starts_with("ui/coin/")) coin = &b;
    ASSERT_NE(coin, nullptr);
    const Image& painted = *textures.image(coin->texture);
    const Rgba8 middle = painted.at(painted.width() / 2, painted.height() / 2);
    EXPECT_EQ(middle.a, 255);
    // The channels are promoted to int before the sum, so adding 100 cannot wrap. The margin rules
    // out white and grey, where red and blue are about equal.
    EXPECT_GT(middle.r, middle.b + 100) << "gold";
    EXPECT_EQ(painted.at(0, 0).a, 0) << "round";
}

TEST_F(UiLabel, TextThatChangesEveryFrameAddsNoTextures) {
    label.text = "0 M";
    draw();
    // The digits 1 to 9 first appear in the loop, so they too must do with the textures the first
    // draw made.
    const size_t before = textures.count();
    for (int height = 1; height < 200; ++height) {
        label.text = std::to_string(height) + " M";
        draw();
    }
    EXPECT_EQ(textures.count(), before);
    // With "0 M" there are 200 different texts, so one layout kept for each still passes; two for
    // each would not.
    EXPECT_LT(ui.text().cachedLayouts(), 250u);
}

// The bounds of everything drawn, in the list's units.
Rect drawnBounds(const DrawList& list) {
    // The bounds start inverted so that the first vertex sets all four. An empty list leaves them
    // so and gives a negative size, which is why the tests first assert that something was drawn.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawVertex& v : list.vertices()) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A height in a narrow pill: a label with a least size keeps to one line and
// shrinks to the rectangle's width when it must, to that size and no smaller;
// one that fits keeps its size. The rectangle is 140 wide at x 50.
TEST_F(UiLabel, ALabelWithALeastSizeShrinksALineTooWideForItsRectangle) {
    label.entity().get<UiRect>()->size = {140, 60};
    label.fontSize = 46;
    label.bold = true;
    label.text = "7 M";
    draw();
    ASSERT_FALSE(list.vertices().empty()) << "the font was not found in " << ui.fonts().directory();
    // The short text fits at size 46, so its height stands for one unshrunk line in the
    // comparisons below.
    const float fullHeight = drawnBounds(list).h;

    struct Case {
        const char* text;
        float minFontSize;
        bool shrinks;
        // False demands that the text does run over the rectangle, since the check is an equality.
        bool fits;
    };
    const Case cases[] = {
        {"7 M", 20, false, true},
        {"999 M", 20, true, true},
        {"12,345 M", 20, true, true},
        {"99,999 M", 20, true, true},
        {"99,999 M", 0, false, false},   // no least size: as before, it overflows (and wraps)
        {"99,999 M", 44, true, false},  // it may not shrink that far
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at least " + std::to_string(c.minFontSize));
        label.text = c.text;
        label.minFontSize = c.minFontSize;
        draw();
        const Rect drawn = drawnBounds(list);
        // The rectangle runs from 50 to 190; one unit of slack on each side lets glyph edges spill
        // a little.
        EXPECT_EQ(drawn.x >= 49 && drawn.right() <= 191, c.fits) << drawn.x << " to " << drawn.right();
        if (c.minFontSize > 0) {
            EXPECT_LT(drawn.h, fullHeight * 1.2f) << "one line";
        }
        if (c.shrinks) {
            EXPECT_LT(drawn.h, fullHeight - 1);
            // Height follows font size: at a least size of 20 the line is about 20 / 46 of the
            // full height, and the 2 is slack.
            EXPECT_GT(drawn.h, fullHeight * c.minFontSize / label.fontSize - 2) << "no smaller than the least size";
        } else if (c.minFontSize > 0) {
            EXPECT_NEAR(drawn.h, fullHeight, 0.5f) << "its own size";
        }
    }
}

// The sizes tried while shrinking are measured from the font alone: only the
// size drawn is packed (each atlas is megabytes at a large size), and the
// text comes out as wide as when every size tried was packed.
TEST_F(UiLabel, TextShrunkToFitPacksOnlyTheSizeItDraws) {
    engine::test::TempDir kept;
    // Has to come before the first draw, or an atlas packed earlier would be missing from the
    // count.
    ui.fonts().keepAtlasesIn(kept.path());
    label.entity().get<UiRect>()->size = {140, 60};
    label.fontSize = 46;
    label.bold = true;
    label.minFontSize = 20;
    label.text = "99,999 M";
    draw();
    ASSERT_FALSE(list.vertices().empty()) << "the font was not found in " << ui.fonts().directory();
    const Rect drawn = drawnBounds(list);
    EXPECT_TRUE(drawn.x >= 49 && drawn.right() <= 191) << drawn.x << " to " << drawn.right();
    // A default-built directory_iterator is the end, so the distance is the number of entries in
    // the directory.
    const auto packed = std::distance(std::filesystem::directory_iterator(kept.path()), std::filesystem::directory_iterator());
    EXPECT_EQ(packed, 1) << "atlases packed for one shrunk line";
}

TEST(UiLabelWithoutFont, AMissingFontWarnsOnceAndDrawsNoText) {
    log::Capture log;
    Scene scene;
    InputState input;
    RewardedVideo video;
    Purchases store;
    UiSystem ui(scene, input, video, store, "/nonexistent/fonts");
    scene.setServices({.input = &input, .ui = &ui});
    Entity& canvas = scene.createEntity("Canvas");
    canvas.add<Canvas>();
    scene.createEntity("Label", &canvas).add<Label>().text = "Tap to play";
    Entity& panel = scene.createEntity("Panel", &canvas);
    panel.add<UiImage>();

    DrawList list;
    TextureCache textures;
    // Two frames, so a warning given on each frame would be counted twice below.
    ui.draw(list, textures);
    ui.draw(list, textures);
    EXPECT_TRUE(log.contains(log::Level::Warning, "DejaVuSans.ttf"));
    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.level == log::Level::Warning && line.text.find("not drawn") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    for (const DrawBatch& b : list.batches()) EXPECT_EQ(b.texture, kNoTexture) << "only the panel is drawn";
    // Shows that the panel was drawn; with an empty list the loop over the batches would pass
    // without checking anything.
    EXPECT_FALSE(list.vertices().empty());
}

}  // namespace
