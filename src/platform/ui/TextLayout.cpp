/*
 * Turns coloured runs into positioned glyphs and sprites for a text box. Runs are flattened into
 * single items, the breaker gathers these into words and sets whole words on lines, and layoutText
 * then shifts each line for its alignment and stacks the lines downward. An x is thus relative
 * first to its word, then to its line, and finally to the box.
 */
#include "platform/ui/TextLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/Utf8.hpp"

namespace engine {

namespace {

// One thing on a line: a character or an inline sprite.
struct Item {
    char32_t ch = 0;
    // -1 marks a character; from 0 up the item is a sprite and ch is unused.
    int sprite = -1;
    std::optional<Color> color;
};

struct Placed {
    Item item;
    float x = 0;
};

struct Line {
    std::vector<Placed> items;
    float width = 0;  // up to the end of the last word
};

std::vector<Item> itemsOf(const std::vector<TextRun>& runs) {
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        if (run.kind == TextRun::Kind::Sprite) {
            items.push_back({0, run.sprite, run.color});
            continue;
        }
        for (char32_t ch : decodeUtf8(run.text)) items.push_back({ch, -1, run.color});
    }
    return items;
}

bool isSpace(char32_t ch) { return ch == U' ' || ch == U'\t'; }

class LineBreaker {
public:
    // One line exists from the start, so endWord() can use lines_.back() and finish() returns at
    // least one line.
    LineBreaker(GlyphMetrics& font, const TextBoxOptions& box) : font_(font), box_(box) { lines_.emplace_back(); }

    void add(const Item& item) {
        if (item.sprite < 0 && item.ch == U'\n') {
            endWord();
            // Two newlines in a row leave an empty line that still takes up height.
            lines_.emplace_back();
            pen_ = 0;
            previous_ = 0;
        } else if (item.sprite < 0 && isSpace(item.ch)) {
            endWord();
            // Spaces move the pen without becoming items. The line's width grows only when a word
            // lands, so trailing spaces do not pull centred or right-aligned text aside.
            pen_ += font_.advance(U' ') * (item.ch == U'\t' ? 4.0f : 1.0f);
            previous_ = 0;
        } else {
            addToWord(item);
        }
    }

    std::vector<Line> finish() {
        endWord();
        return std::move(lines_);
    }

private:
    void addToWord(const Item& item) {
        if (item.sprite >= 0) {
            word_.push_back({item, wordWidth_});
            wordWidth_ += inlineSpriteAdvance(font_);
            previous_ = 0;
            return;
        }
        // previous_ survives a change of run, so a colour change inside a word neither splits it
        // nor loses its kerning. Spaces, newlines and sprites set it to 0.
        if (previous_) wordWidth_ += font_.kerning(previous_, item.ch);
        word_.push_back({item, wordWidth_});
        wordWidth_ += font_.advance(item.ch);
        previous_ = item.ch;
    }

    void endWord() {
        if (word_.empty()) return;
        Line* line = &lines_.back();
        // With a width of 100, the pen at 70 and a word of 35, 105 exceeds 100.01 and the word
        // wraps. The small margin keeps float error from wrapping a word that fits exactly.
        const bool overflows = pen_ + wordWidth_ > box_.width + 0.01f;
        // A word wider than the box stays on an empty line and overflows, since a new line would
        // give it no more room.
        if (box_.wrap && overflows && !line->items.empty()) {
            lines_.emplace_back();
            line = &lines_.back();
            // This also discards the spaces before the wrapped word, so the new line starts flush.
            pen_ = 0;
        }
        for (Placed p : word_) {
            p.x += pen_;
            line->items.push_back(p);
        }
        pen_ += wordWidth_;
        line->width = pen_;
        word_.clear();
        wordWidth_ = 0;
    }

    GlyphMetrics& font_;
    // Held by reference, so the options must outlive the breaker.
    const TextBoxOptions& box_;
    std::vector<Line> lines_;
    std::vector<Placed> word_;
    float wordWidth_ = 0;
    float pen_ = 0;
    char32_t previous_ = 0;
};

float alignOffset(TextAlign align, float room) {
    switch (align) {
        case TextAlign::Left: return 0;
        // Flooring keeps the offset a whole number. Room is negative for a line wider than the
        // box: -5 gives -3, so it hangs out on both sides.
        case TextAlign::Center: return std::floor(room * 0.5f);
        case TextAlign::Right: return std::floor(room);
    }
    return 0;
}

float verticalOffset(TextVerticalAlign align, float room) {
    switch (align) {
        case TextVerticalAlign::Top: return 0;
        case TextVerticalAlign::Middle: return std::floor(room * 0.5f);
        case TextVerticalAlign::Bottom: return std::floor(room);
    }
    return 0;
}

}  // namespace

float inlineSpriteSize(const GlyphMetrics& font) { return std::round(font.lineHeight() * 0.75f); }
// A line height of 40 gives a sprite of 30 and a gap of 5, so the pen advances 35.
float inlineSpriteAdvance(const GlyphMetrics& font) { return inlineSpriteSize(font) + std::round(font.lineHeight() * 0.12f); }

TextLayout layoutText(const std::vector<TextRun>& runs, GlyphMetrics& font, const TextBoxOptions& box) {
    TextLayout out;
    const std::vector<Item> items = itemsOf(runs);
    if (items.empty()) return out;
    LineBreaker breaker(font, box);
    for (const Item& item : items) breaker.add(item);
    const std::vector<Line> lines = breaker.finish();

    const float skip = std::round(font.lineSkip() * box.lineSpacing);
    // The last line adds its height, not a skip: three lines of height 20 with a skip of 24 take
    // 20 + 48 = 68.
    const float total = font.lineHeight() + skip * static_cast<float>(lines.size() - 1);
    const float top = verticalOffset(box.verticalAlign, box.height - total);
    const float spriteSize = inlineSpriteSize(font);
    // The coin sits on the middle of the digits beside it.
    const float spriteMiddle = std::round(font.ascent() - font.lineHeight() * 0.30f);
    out.lineCount = static_cast<int>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = top + skip * static_cast<float>(i);
        out.width = std::max(out.width, lines[i].width);
        const float left = alignOffset(box.align, box.width - lines[i].width);
        const int line = static_cast<int>(i);
        for (const Placed& p : lines[i].items) {
            if (p.item.sprite >= 0) {
                // Sprites are reported by their centre, while glyphs get their left pen position
                // and the line's top.
                const Vec2 centre{left + p.x + spriteSize * 0.5f, y + spriteMiddle};
                out.sprites.push_back({p.item.sprite, centre, spriteSize, line, p.item.color});
            } else {
                out.glyphs.push_back({p.item.ch, {left + p.x, y}, line, p.item.color});
            }
        }
    }
    return out;
}

}  // namespace engine
