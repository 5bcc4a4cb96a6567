#pragma once
// The interface's fonts: DejaVu Sans, regular and bold, found at run time in
// the folder of the Debian package fonts-dejavu-core, or in the folder named
// by the environment variable QUIMBLY_FONT_DIR. A missing font is not an
// error: one warning, and text is simply not drawn. An atlas read back from
// its kept file opens its font only for a glyph it lacks; a font found
// missing then is warned of the same way, once.
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/GlyphAtlas.hpp"

namespace engine {

enum class FontStyle { Regular, Bold };

class FontLibrary {
public:
    // QUIMBLY_FONT_DIR when set, else the system's DejaVu folder.
    static std::filesystem::path defaultDirectory();

    FontLibrary() : FontLibrary(defaultDirectory()) {}
    explicit FontLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}
    // Its atlases call back when their font turns out missing.
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::filesystem::path& directory() const { return directory_; }
    // Keeps each atlas's packed glyphs in `folder` between launches and reads
    // them from there (KeptFile.hpp); an empty path renders them every time.
    void keepAtlasesIn(std::filesystem::path folder);
    // The atlas for a style at a pixel size (clamped to 4..256); nullptr when
    // the font cannot be opened.
    GlyphAtlas* atlas(FontStyle style, int pixelSize);
    // Called once the first screen is drawn. The atlases it needed are
    // listed in the kept folder, and the next start reads them back on
    // another thread while the game loads, so that they are ready when its
    // first screen asks for them.
    void firstScreenDrawn();
    // What text at a size would measure, without packing its glyphs: the
    // atlas where there is one already, else the font's own metrics. Text
    // shrunk to fit tries a few sizes and packs only the one it keeps.
    GlyphMetrics* metrics(FontStyle style, int pixelSize);

private:
    using Key = std::pair<FontStyle, int>;
    // Where an atlas is kept, and the key it is kept under.
    struct KeptAtlas {
        std::filesystem::path file;
        uint64_t key = 0;
    };
    KeptAtlas keptAtlas(FontStyle style, int pixelSize) const;
    std::filesystem::path firstScreenList() const { return keptIn_ / "first-screen"; }

    // A font at one size answering layout's questions from its metrics alone.
    class Measure final : public GlyphMetrics {
    public:
        explicit Measure(std::unique_ptr<TtfFont> font) : font_(std::move(font)) {}
        float advance(char32_t ch) override;
        float kerning(char32_t previous, char32_t ch) override {
            return static_cast<float>(font_->kerning(previous, ch));
        }
        float lineHeight() const override { return static_cast<float>(font_->height()); }
        float lineSkip() const override { return static_cast<float>(font_->lineSkip()); }
        float ascent() const override { return static_cast<float>(font_->ascent()); }

    private:
        std::unique_ptr<TtfFont> font_;
        std::map<char32_t, float> advances_;
    };

    std::filesystem::path fileOf(FontStyle style) const;
    // Says once that a style's text is not drawn, and opens that font no more.
    void fontMissing(FontStyle style);

    std::filesystem::path directory_;
    std::filesystem::path keptIn_;
    uint64_t program_ = 0;
    std::map<std::pair<FontStyle, int>, std::unique_ptr<GlyphAtlas>> atlases_;
    std::map<std::pair<FontStyle, int>, std::unique_ptr<Measure>> measures_;
    std::future<std::map<Key, GlyphAtlas::Restored>> readingAhead_;
    std::map<Key, GlyphAtlas::Restored> readAhead_;
    std::string firstScreenRead_;                 // the list as the last start left it
    std::vector<Key> madeBeforeFirstScreen_;
    bool firstScreenShown_ = false;
    std::set<FontStyle> missing_;
};

}  // namespace engine
