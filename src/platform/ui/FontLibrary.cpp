#include "platform/ui/FontLibrary.hpp"

#include <algorithm>
#include <charconv>
#include <exception>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/KeptFile.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/WorkerPool.hpp"

namespace engine {

std::filesystem::path FontLibrary::defaultDirectory() {
    if (const char* dir = std::getenv("QUIMBLY_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

std::filesystem::path FontLibrary::fileOf(FontStyle style) const {
    return directory_ / (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

namespace {

constexpr std::string_view kListName = "first-screen";

std::string listed(const std::vector<std::pair<FontStyle, int>>& keys) {
    std::string out;
    for (const auto& [style, size] : keys) out += (style == FontStyle::Bold ? "bold " : "regular ") + std::to_string(size) + "\n";
    return out;
}

// The list's lines; a line that does not read is left out.
std::vector<std::pair<FontStyle, int>> unlisted(std::string_view text) {
    std::vector<std::pair<FontStyle, int>> out;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        const std::string_view style = line.substr(0, space), size = line.substr(space + 1);
        int pixels = 0;
        const auto [rest, error] = std::from_chars(size.data(), size.data() + size.size(), pixels);
        if (error != std::errc() || rest != size.data() + size.size() || pixels < 4 || pixels > 256) continue;
        if (style == "bold") out.emplace_back(FontStyle::Bold, pixels);
        else if (style == "regular") out.emplace_back(FontStyle::Regular, pixels);
    }
    return out;
}

}  // namespace

void FontLibrary::keepAtlasesIn(std::filesystem::path folder) {
    // A program that cannot tell which build it is keeps nothing.
    program_ = folder.empty() ? 0 : programIdentity();
    keptIn_ = program_ != 0 ? std::move(folder) : std::filesystem::path();
    if (readingAhead_.valid()) readingAhead_.get();
    readAhead_.clear();
    firstScreenRead_.clear();
    if (keptIn_.empty()) return;

    // What the last start's first screen needed is read back beside the
    // loading of the game (on another thread where the build has them).
    const auto list = readKeptFile(firstScreenList(), keyOf(program_, kListName));
    if (!list) return;
    firstScreenRead_ = std::string(list->view());
    std::vector<std::pair<Key, KeptAtlas>> wanted;
    for (const Key& key : unlisted(firstScreenRead_)) wanted.emplace_back(key, keptAtlas(key.first, key.second));
    if (wanted.empty()) return;
    // Each atlas on a thread of its own: most of the work is fresh memory
    // for the unpacked pixels, which threads fill side by side.
    const std::launch beside = WorkerPool::beside();
    readingAhead_ = std::async(beside, [wanted, beside] {
        std::map<Key, GlyphAtlas::Restored> out;
        try {
            std::vector<std::future<std::optional<GlyphAtlas::Restored>>> each;
            for (const auto& [key, kept] : wanted)
                each.push_back(std::async(beside, [kept = kept]() -> std::optional<GlyphAtlas::Restored> {
                    if (const auto bytes = readKeptFile(kept.file, kept.key)) return GlyphAtlas::restoredFrom(bytes->view());
                    return std::nullopt;
                }));
            for (size_t i = 0; i < each.size(); ++i)
                if (auto restored = each[i].get()) out.emplace(wanted[i].first, std::move(*restored));
        } catch (const std::exception&) {
            // Out of memory or out of threads, say: what was not read ahead
            // is read when it is asked for.
        }
        return out;
    });
}

// Keyed by the program, the font library, the font file (its path, size and time) and the size.
FontLibrary::KeptAtlas FontLibrary::keptAtlas(FontStyle style, int pixelSize) const {
    std::error_code ec;
    const auto file = fileOf(style);
    const auto bytes = static_cast<unsigned long long>(std::filesystem::file_size(file, ec));
    const auto time = static_cast<long long>(std::filesystem::last_write_time(file, ec).time_since_epoch().count());
    return {keptIn_ / (file.stem().string() + "-" + std::to_string(pixelSize) + ".atlas"),
            keyOf(program_, TtfFont::libraryVersion() + "|" + file.string() + "|" + std::to_string(bytes) + "|" +
                                std::to_string(time) + "|" + std::to_string(pixelSize))};
}

void FontLibrary::fontMissing(FontStyle style) {
    if (!missing_.insert(style).second) return;
    log::warn("Interface text in {} is not drawn (install fonts-dejavu-core or set QUIMBLY_FONT_DIR)",
              fileOf(style).filename().string());
}

GlyphAtlas* FontLibrary::atlas(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    const auto key = std::make_pair(style, pixelSize);
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
    if (missing_.contains(style)) return nullptr;
    const std::string name = "ui/glyphs/" + fileOf(style).stem().string() + "/" + std::to_string(pixelSize);
    // Kept glyphs, read ahead or read now, need no font: it is opened when
    // the atlas first needs what it lacks, if ever.
    std::optional<GlyphAtlas::Restored> restored;
    std::optional<KeptAtlas> kept;
    if (readingAhead_.valid()) readAhead_ = readingAhead_.get();
    if (auto ahead = readAhead_.find(key); ahead != readAhead_.end()) {
        restored = std::move(ahead->second);
        readAhead_.erase(ahead);
    } else if (!keptIn_.empty()) {
        kept = keptAtlas(style, pixelSize);
        if (const std::optional<KeptBytes> bytes = readKeptFile(kept->file, kept->key))
            restored = GlyphAtlas::restoredFrom(bytes->view());
    }
    std::unique_ptr<GlyphAtlas> made;
    if (restored) {
        made = std::make_unique<GlyphAtlas>(LazyFont(fileOf(style), pixelSize, [this, style] { fontMissing(style); }),
                                            name, std::move(*restored));
    } else {
        std::unique_ptr<TtfFont> font = TtfFont::open(fileOf(style), pixelSize);
        if (!font) {
            fontMissing(style);
            return nullptr;
        }
        made = std::make_unique<GlyphAtlas>(std::move(font), name);
        if (kept && !writeKeptFile(kept->file, kept->key, made->saved()))
            log::info("Could not keep the glyphs of {} in {}", name, keptIn_.string());
    }
    if (!firstScreenShown_) madeBeforeFirstScreen_.push_back(key);
    GlyphAtlas* raw = made.get();
    atlases_.emplace(key, std::move(made));
    return raw;
}

void FontLibrary::firstScreenDrawn() {
    if (firstScreenShown_) return;
    firstScreenShown_ = true;
    // What was read ahead and not asked for gives its memory back.
    if (readingAhead_.valid()) readingAhead_.get();
    readAhead_.clear();
    if (keptIn_.empty() || madeBeforeFirstScreen_.empty()) return;
    std::sort(madeBeforeFirstScreen_.begin(), madeBeforeFirstScreen_.end());
    const std::string list = listed(madeBeforeFirstScreen_);
    if (list != firstScreenRead_ && !writeKeptFile(firstScreenList(), keyOf(program_, kListName), list))
        log::info("Could not keep the list of the first screen's glyphs in {}", keptIn_.string());
}

GlyphMetrics* FontLibrary::metrics(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    const auto key = std::make_pair(style, pixelSize);
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
    if (auto it = measures_.find(key); it != measures_.end()) return it->second.get();
    if (missing_.contains(style)) return nullptr;
    // An atlas read ahead measures from its cells, without the font's glyphs.
    if (readingAhead_.valid()) readAhead_ = readingAhead_.get();
    if (readAhead_.contains(key)) return atlas(style, pixelSize);
    std::unique_ptr<TtfFont> font = TtfFont::open(fileOf(style), pixelSize);
    if (!font) return atlas(style, pixelSize);  // says why, once
    return measures_.emplace(key, std::make_unique<Measure>(std::move(font))).first->second.get();
}

// As the atlas measures: a character the font lacks takes the place of the
// replacement glyph.
float FontLibrary::Measure::advance(char32_t ch) {
    if (auto it = advances_.find(ch); it != advances_.end()) return it->second;
    const char32_t drawn = ch == GlyphAtlas::kReplacement || font_->hasGlyph(ch) ? ch : GlyphAtlas::kReplacement;
    const auto advance = static_cast<float>(font_->metrics(drawn).advance);
    advances_.emplace(ch, advance);
    return advance;
}

}  // namespace engine
