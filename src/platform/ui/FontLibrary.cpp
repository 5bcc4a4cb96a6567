#include "platform/ui/FontLibrary.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/KeptFile.hpp"
#include "platform/services/Log.hpp"

namespace engine {

std::filesystem::path FontLibrary::defaultDirectory() {
    if (const char* dir = std::getenv("QUIMBLY_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

std::filesystem::path FontLibrary::fileOf(FontStyle style) const {
    return directory_ / (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

void FontLibrary::keepAtlasesIn(std::filesystem::path folder) {
    // A program that cannot tell which build it is keeps nothing.
    program_ = folder.empty() ? 0 : programIdentity();
    keptIn_ = program_ != 0 ? std::move(folder) : std::filesystem::path();
}

GlyphAtlas* FontLibrary::atlas(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    const auto key = std::make_pair(style, pixelSize);
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
    if (missing_.contains(style)) return nullptr;
    std::unique_ptr<TtfFont> font = TtfFont::open(fileOf(style), pixelSize);
    if (!font) {
        log::warn("Interface text in {} is not drawn (install fonts-dejavu-core or set QUIMBLY_FONT_DIR)",
                  fileOf(style).filename().string());
        missing_.insert(style);
        return nullptr;
    }
    const std::string name = "ui/glyphs/" + fileOf(style).stem().string() + "/" + std::to_string(pixelSize);
    std::unique_ptr<GlyphAtlas> made;
    if (keptIn_.empty()) {
        made = std::make_unique<GlyphAtlas>(std::move(font), name);
    } else {
        // Keyed by the program, the font library, the font file (its path, size and time) and the size.
        std::error_code ec;
        const auto file = fileOf(style);
        const auto bytes = static_cast<unsigned long long>(std::filesystem::file_size(file, ec));
        const auto time = static_cast<long long>(std::filesystem::last_write_time(file, ec).time_since_epoch().count());
        const uint64_t key = keyOf(program_, TtfFont::libraryVersion() + "|" + file.string() + "|" + std::to_string(bytes) +
                                                 "|" + std::to_string(time) + "|" + std::to_string(pixelSize));
        const auto keptFile = keptIn_ / (file.stem().string() + "-" + std::to_string(pixelSize) + ".atlas");
        const std::optional<KeptBytes> kept = readKeptFile(keptFile, key);
        const std::string_view keptBytes = kept ? kept->view() : std::string_view();
        made = std::make_unique<GlyphAtlas>(std::move(font), name, kept ? &keptBytes : nullptr);
        if (!made->restored() && !writeKeptFile(keptFile, key, made->saved()))
            log::info("Could not keep the glyphs of {} in {}", name, keptIn_.string());
    }
    GlyphAtlas* raw = made.get();
    atlases_.emplace(key, std::move(made));
    return raw;
}

GlyphMetrics* FontLibrary::metrics(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    const auto key = std::make_pair(style, pixelSize);
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
    if (auto it = measures_.find(key); it != measures_.end()) return it->second.get();
    if (missing_.contains(style)) return nullptr;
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
