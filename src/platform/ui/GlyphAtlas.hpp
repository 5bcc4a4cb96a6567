#pragma once
// The glyphs of one font at one pixel size, packed into one image on first
// use. Text that changes every frame (a height counter) then costs no
// rendering at all: it is a list of quads over this one texture.
//
// The printable ASCII range is packed up front, so the texture rarely needs
// uploading again once the first screens have been shown. An atlas read back
// from kept bytes has the line's metrics and the range's kerning with it, and
// opens its font only for a glyph it lacks (LazyFont); without the font it
// draws the glyphs it has, and the replacement glyph for any other.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/ui/GlyphMetrics.hpp"
#include "platform/ui/LazyFont.hpp"

namespace engine {

class GlyphAtlas final : public GlyphMetrics {
public:
    // Where a glyph's cell sits in the atlas and on the line, in pixels.
    struct Cell {
        int x = 0, y = 0, w = 0, h = 0;  // in the atlas image, top-left origin
        int left = 0;                    // cell's left edge relative to the pen
        int advance = 0;
        bool ink = false;                // false for spaces and glyphs that failed
    };

    // Drawn for a character the font has no glyph for.
    static constexpr char32_t kReplacement = U'?';

    // Kept bytes read back: the image and the packed cells. Reading them back
    // needs no font, so it can be done on another thread ahead of time.
    struct Restored {
        std::shared_ptr<Image> image;
        std::unordered_map<char32_t, Cell> cells;
        std::vector<int16_t> kerning;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        int lineHeight = 0, ascent = 0, lineSkip = 0;
    };
    // What saved() gave, read back; nothing when the bytes are not whole.
    static std::optional<Restored> restoredFrom(std::string_view bytes);

    // `kept`: what saved() gave for the same font file at the same size; when
    // it reads back whole, the printable range is not rendered again.
    GlyphAtlas(LazyFont font, std::string textureName, const std::string_view* kept = nullptr);
    // An atlas of what was kept, read back beforehand.
    GlyphAtlas(LazyFont font, std::string textureName, Restored restored);

    // The packed glyphs and their image as bytes, to be kept between launches.
    std::string saved() const;
    // Whether the atlas was read from kept bytes rather than rendered.
    bool restored() const { return restored_; }
    // Whether its font has been opened (a restored atlas opens it only for
    // what it lacks).
    bool fontOpened() const { return font_.opened(); }

    const Cell& cell(char32_t ch);

    float advance(char32_t ch) override { return static_cast<float>(cell(ch).advance); }
    float kerning(char32_t previous, char32_t ch) override;
    float lineHeight() const override { return static_cast<float>(lineHeight_); }
    float lineSkip() const override { return static_cast<float>(lineSkip_); }
    float ascent() const override { return static_cast<float>(ascent_); }

    const Image& image() const { return *image_; }
    // The atlas's texture in `textures`, sent again when glyphs were added.
    // The cache shares the atlas's image rather than holding a copy.
    TextureId upload(TextureCache& textures);

private:
    Cell pack(TtfFont& font, char32_t ch);
    void adopt(Restored restored);
    bool reserve(int w, int h, int& x, int& y);
    void grow();

    LazyFont font_;
    std::string textureName_;
    int lineHeight_ = 0, ascent_ = 0, lineSkip_ = 0;
    std::shared_ptr<Image> image_ = std::make_shared<Image>();
    std::unordered_map<char32_t, Cell> cells_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t revision_ = 1;
    bool restored_ = false;
    // The kerning of every pair of printable ASCII characters, worked out
    // with the glyphs packed and kept with them: asking the font for a pair
    // loads both glyphs, which costs more than the rest of a label's layout.
    std::vector<int16_t> kerning_;

    TextureCache* uploadedTo_ = nullptr;
    TextureId texture_ = kNoTexture;
    uint32_t uploadedRevision_ = 0;
};

}  // namespace engine
