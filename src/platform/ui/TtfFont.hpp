#pragma once
// One TrueType face opened at one pixel size, through SDL2_ttf. The library
// stays out of this header; the handle lives in the .cpp file.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Image.hpp"

namespace engine {

class TtfFont {
public:
    struct Metrics {
        int minX = 0;     // ink left of the pen (negative: the glyph hangs left)
        int advance = 0;  // pen movement after the glyph
    };

    // Nothing when the file is missing or is not a font (the reason is logged).
    static std::unique_ptr<TtfFont> open(const std::filesystem::path& file, int pixelSize);
    // The font library's version this program was built with ("2.20.1"):
    // another may draw glyphs otherwise. Known without loading the library.
    static std::string libraryVersion();
    ~TtfFont();
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    int pixelSize() const { return pixelSize_; }
    int height() const;    // one line of glyph cells, top to bottom
    int ascent() const;    // line top to baseline
    int lineSkip() const;  // baseline to baseline

    bool hasGlyph(char32_t ch) const;
    Metrics metrics(char32_t ch) const;
    int kerning(char32_t previous, char32_t ch) const;
    // The glyph in white on transparent, in a cell as tall as the line whose
    // left edge sits at pen + min(0, minX) and whose top is the line top.
    Image render(char32_t ch) const;

private:
    struct Handle;
    TtfFont(std::unique_ptr<Handle> handle, int pixelSize);
    std::unique_ptr<Handle> handle_;
    int pixelSize_;
};

}  // namespace engine
