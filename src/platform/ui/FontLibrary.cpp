#include "platform/ui/FontLibrary.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/services/Log.hpp"

namespace engine {

std::filesystem::path FontLibrary::defaultDirectory() {
    if (const char* dir = std::getenv("QUIMBLY_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

std::filesystem::path FontLibrary::fileOf(FontStyle style) const {
    return directory_ / (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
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
    auto made = std::make_unique<GlyphAtlas>(std::move(font), name);
    GlyphAtlas* raw = made.get();
    atlases_.emplace(key, std::move(made));
    return raw;
}

}  // namespace engine
