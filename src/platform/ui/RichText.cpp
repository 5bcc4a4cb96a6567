/*
 * Splits a label's markup into runs that each hold either text in a single colour or one inline
 * sprite. The parser walks from bracket to bracket, hands the plain stretches to the run builder
 * and offers what stands inside each pair to applyTag; a refused tag goes back in as text,
 * brackets included. The builder closes the current run whenever a colour begins or ends or a
 * sprite arrives.
 */
#include "platform/ui/RichText.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

std::string_view trimQuotes(std::string_view v) {
    // The size check keeps a lone quote character from serving as both its opening and its closing
    // quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// The caller must make sure that two characters exist from `at` on. Checking where the parse ended
// refuses "4g", which would otherwise pass as 4.
std::optional<int> hexByte(std::string_view s, size_t at) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data() + at, s.data() + at + 2, value, 16);
    if (ec != std::errc() || end != s.data() + at + 2) return std::nullopt;
    return value;
}

std::optional<Color> namedColor(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Color>, 8> names{{
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    }};
    for (const auto& [n, c] : names)
        if (n == name) return c;
    return std::nullopt;
}

std::optional<Color> colorValue(std::string_view v) {
    v = trimQuotes(v);
    if (v.empty()) return std::nullopt;
    if (v.front() != '#') return namedColor(v);
    // Only '#' with three or four pairs of digits gets through, so hexByte stays inside the string
    // below.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    // Alpha keeps its 1 when the value has six digits.
    float parts[4] = {1, 1, 1, 1};
    // "#ff8000" has size 7, so the pairs at 1, 3 and 5 are read, giving 1, 0.502 and 0.
    for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        auto byte = hexByte(v, 1 + i * 2);
        if (!byte) return std::nullopt;
        parts[i] = static_cast<float>(*byte) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<int> spriteIndex(std::string_view tag) {
    std::string_view v;
    if (tag.starts_with("sprite=")) v = tag.substr(7);
    else if (tag.starts_with("sprite index=")) v = tag.substr(13);
    else return std::nullopt;
    v = trimQuotes(v);
    int index = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
    // The whole value has to be a number, so "3x" is refused; a negative index is too, since the
    // layout uses -1 to mean "not a sprite".
    if (ec != std::errc() || end != v.data() + v.size() || index < 0) return std::nullopt;
    return index;
}

class RunBuilder {
public:
    void text(std::string_view s) { current_.text += s; }
    void sprite(int index) {
        // Text gathered so far must become a run first, or it would land after the sprite.
        flush();
        TextRun run;
        run.kind = TextRun::Kind::Sprite;
        run.sprite = index;
        run.color = colour();
        runs_.push_back(std::move(run));
    }
    void pushColor(Color c) {
        // Flushing before the push lets the earlier text keep the earlier colour.
        flush();
        colours_.push_back(c);
    }
    void popColor() {
        flush();
        // A closing tag with no colour open changes nothing.
        if (!colours_.empty()) colours_.pop_back();
    }
    std::vector<TextRun> finish() {
        flush();
        return std::move(runs_);
    }

private:
    std::optional<Color> colour() const {
        if (colours_.empty()) return std::nullopt;
        return colours_.back();
    }
    void flush() {
        // Empty text makes no run, so "<color=red></color>" yields nothing.
        if (!current_.text.empty()) {
            current_.color = colour();
            runs_.push_back(std::move(current_));
        }
        // The text may just have been moved out, so the next run starts from a fresh object.
        current_ = TextRun{};
    }

    std::vector<TextRun> runs_;
    std::vector<Color> colours_;
    TextRun current_;
};

// Acts on one tag; false when it is not one we know (then it shows as text).
bool applyTag(std::string_view tag, RunBuilder& out) {
    if (auto index = spriteIndex(tag)) {
        out.sprite(*index);
        return true;
    }
    if (tag.starts_with("color=")) {
        auto c = colorValue(tag.substr(6));
        if (!c) return false;
        out.pushColor(*c);
        return true;
    }
    if (tag == "/color") {
        out.popColor();
        return true;
    }
    return false;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view source) {
    RunBuilder out;
    size_t i = 0;
    while (i < source.size()) {
        const size_t open = source.find('<', i);
        if (open == std::string_view::npos) {
            out.text(source.substr(i));
            break;
        }
        out.text(source.substr(i, open - i));
        const size_t close = source.find('>', open + 1);
        // A '<' that is never closed is ordinary text, as in "a < b".
        if (close == std::string_view::npos) {
            out.text(source.substr(open));
            break;
        }
        if (!applyTag(source.substr(open + 1, close - open - 1), out)) out.text(source.substr(open, close - open + 1));
        i = close + 1;
    }
    return out.finish();
}

std::vector<TextRun> plainTextRuns(std::string_view source) {
    // No runs for an empty source, the same result parseRichText gives.
    if (source.empty()) return {};
    TextRun run;
    run.text = std::string(source);
    return {run};
}

}  // namespace engine
