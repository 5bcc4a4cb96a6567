#include "platform/ui/GlyphAtlas.hpp"

#include <algorithm>
#include <cstring>

#include "platform/services/Log.hpp"

namespace engine {

namespace {

// Empty pixels between cells, so that filtering never bleeds a neighbour in.
constexpr int kPadding = 2;
constexpr int kMaxAtlasSide = 4096;
// The printable ASCII range, packed up front, whose pairs' kerning is kept.
constexpr char32_t kFirstKept = 32, kEndKept = 127;
constexpr size_t kKeptRange = kEndKept - kFirstKept;
constexpr size_t kKernedPairs = kKeptRange * kKeptRange;

int atlasWidthFor(int pixelSize) {
    int w = 256;
    while (w < pixelSize * 12 && w < kMaxAtlasSide) w *= 2;
    return w;
}

}  // namespace

GlyphAtlas::GlyphAtlas(LazyFont font, std::string textureName, const std::string_view* kept)
    : font_(std::move(font)), textureName_(std::move(textureName)) {
    if (kept) {
        if (std::optional<Restored> r = restoredFrom(*kept)) {
            adopt(std::move(*r));
            return;
        }
    }
    TtfFont* f = font_.get();
    if (!f) return;  // nothing to render with: an empty atlas, which draws no text
    lineHeight_ = f->height(), ascent_ = f->ascent(), lineSkip_ = f->lineSkip();
    const int w = atlasWidthFor(f->pixelSize());
    image_ = std::make_shared<Image>(w, w / 2);
    for (char32_t ch = kFirstKept; ch < kEndKept; ++ch) cell(ch);
    kerning_.resize(kKernedPairs);
    for (char32_t a = kFirstKept; a < kEndKept; ++a)
        for (char32_t b = kFirstKept; b < kEndKept; ++b)
            kerning_[(a - kFirstKept) * kKeptRange + (b - kFirstKept)] = static_cast<int16_t>(f->kerning(a, b));
    // Only the rows the glyphs took are kept: a third of a large atlas is
    // otherwise empty, and every start reads it and gives it memory. A glyph
    // that does not fit later grows the image.
    const int used = std::max(1, shelfY_ + shelfHeight_);
    if (used < image_->height()) {
        auto fitted = std::make_shared<Image>(w, used, image_->data());
        image_ = std::move(fitted);
    }
}

// Saved: the pixels' form, the image's size, the shelf, the cells
// (character, place, pen and ink), every number 32 bits; the kerning's
// count and its pairs, 16 bits each; the line's height, ascent and skip,
// 32 bits each; then the pixels.
// Glyphs are drawn white and the rest of the atlas is clear black, so the
// pixels are mostly kept as their alpha and a bit a pixel for white or
// black: a little over a quarter of the bytes to read back at every start.
namespace {

enum PixelForm : int32_t { kRgba = 1, kAlphaAndWhite = 2 };

void put(std::string& out, int32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

struct Reader {
    std::string_view bytes;
    size_t at = 0;
    bool get(int32_t& v) {
        if (bytes.size() - at < sizeof v) return false;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        at += sizeof v;
        return true;
    }
};

bool whiteOrBlack(const Image& image) {
    const Rgba8* p = image.data();
    for (size_t i = 0, n = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()); i < n; ++i)
        if (!(p[i].r == p[i].g && p[i].g == p[i].b && (p[i].r == 0 || p[i].r == 255))) return false;
    return true;
}

size_t maskBytes(size_t pixels) { return (pixels + 7) / 8; }

}  // namespace

std::string GlyphAtlas::saved() const {
    std::string out;
    const Image& image = *image_;
    const PixelForm form = whiteOrBlack(image) ? kAlphaAndWhite : kRgba;
    for (int v : {static_cast<int>(form), image.width(), image.height(), shelfX_, shelfY_, shelfHeight_,
                  static_cast<int>(cells_.size())})
        put(out, v);
    for (const auto& [ch, c] : cells_)
        for (int v : {static_cast<int>(ch), c.x, c.y, c.w, c.h, c.left, c.advance, c.ink ? 1 : 0}) put(out, v);
    put(out, static_cast<int32_t>(kerning_.size()));
    out.append(reinterpret_cast<const char*>(kerning_.data()), kerning_.size() * sizeof(int16_t));
    for (int v : {lineHeight_, ascent_, lineSkip_}) put(out, v);
    const size_t pixels = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    if (form == kRgba) {
        out.append(reinterpret_cast<const char*>(image.data()), pixels * sizeof(Rgba8));
        return out;
    }
    const size_t alphaAt = out.size();
    out.resize(alphaAt + pixels + maskBytes(pixels), '\0');
    auto* alpha = reinterpret_cast<unsigned char*>(out.data() + alphaAt);
    unsigned char* white = alpha + pixels;
    for (size_t i = 0; i < pixels; ++i) {
        alpha[i] = image.data()[i].a;
        if (image.data()[i].r == 255) white[i / 8] = static_cast<unsigned char>(white[i / 8] | (1u << (i % 8)));
    }
    return out;
}

GlyphAtlas::GlyphAtlas(LazyFont font, std::string textureName, Restored restored)
    : font_(std::move(font)), textureName_(std::move(textureName)) {
    adopt(std::move(restored));
}

void GlyphAtlas::adopt(Restored restored) {
    image_ = std::move(restored.image);
    cells_ = std::move(restored.cells);
    kerning_ = std::move(restored.kerning);
    shelfX_ = restored.shelfX, shelfY_ = restored.shelfY, shelfHeight_ = restored.shelfHeight;
    lineHeight_ = restored.lineHeight, ascent_ = restored.ascent, lineSkip_ = restored.lineSkip;
    restored_ = true;
}

std::optional<GlyphAtlas::Restored> GlyphAtlas::restoredFrom(std::string_view bytes) {
    Reader in{bytes};
    int32_t form = 0, w = 0, h = 0, shelfX = 0, shelfY = 0, shelfHeight = 0, count = 0;
    if (!in.get(form) || !in.get(w) || !in.get(h) || !in.get(shelfX) || !in.get(shelfY) || !in.get(shelfHeight) ||
        !in.get(count))
        return std::nullopt;
    if (form != kRgba && form != kAlphaAndWhite) return std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxAtlasSide || h > kMaxAtlasSide || count < 0 || count > 0x110000) return std::nullopt;
    std::unordered_map<char32_t, Cell> cells;
    for (int32_t i = 0; i < count; ++i) {
        int32_t ch = 0, ink = 0;
        Cell c;
        if (!in.get(ch) || !in.get(c.x) || !in.get(c.y) || !in.get(c.w) || !in.get(c.h) || !in.get(c.left) ||
            !in.get(c.advance) || !in.get(ink))
            return std::nullopt;
        c.ink = ink != 0;
        if (c.ink && (c.x < 0 || c.y < 0 || c.w <= 0 || c.h <= 0 || c.x + c.w > w || c.y + c.h > h)) return std::nullopt;
        cells.emplace(static_cast<char32_t>(ch), c);
    }
    Restored out;
    int32_t kerned = 0;
    if (!in.get(kerned) || (kerned != 0 && static_cast<size_t>(kerned) != kKernedPairs)) return std::nullopt;
    if (bytes.size() - in.at < static_cast<size_t>(kerned) * sizeof(int16_t)) return std::nullopt;
    out.kerning.resize(static_cast<size_t>(kerned));
    std::memcpy(out.kerning.data(), bytes.data() + in.at, out.kerning.size() * sizeof(int16_t));
    in.at += out.kerning.size() * sizeof(int16_t);
    int32_t lineHeight = 0, ascent = 0, lineSkip = 0;
    if (!in.get(lineHeight) || !in.get(ascent) || !in.get(lineSkip)) return std::nullopt;
    constexpr int32_t kFarthest = 4 * kMaxAtlasSide;  // a line many times any glyph cell: not a font's
    if (lineHeight < 0 || lineHeight > kFarthest || lineSkip < 0 || lineSkip > kFarthest || ascent < -kFarthest ||
        ascent > kFarthest)
        return std::nullopt;
    out.lineHeight = lineHeight, out.ascent = ascent, out.lineSkip = lineSkip;
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    const char* rest = bytes.data() + in.at;
    if (form == kRgba) {
        if (bytes.size() - in.at != pixels * sizeof(Rgba8)) return std::nullopt;
        out.image = std::make_shared<Image>(w, h, reinterpret_cast<const Rgba8*>(rest));
    } else {
        if (bytes.size() - in.at != pixels + maskBytes(pixels)) return std::nullopt;
        const auto* alpha = reinterpret_cast<const unsigned char*>(rest);
        const unsigned char* white = alpha + pixels;
        // Every pixel is written, eight to a byte of the white bits: no fill first.
        std::unique_ptr<char[]> block(new char[pixels * sizeof(Rgba8)]);
        Rgba8* px = reinterpret_cast<Rgba8*>(block.get());
        const auto pixel = [&](size_t i, unsigned bits) {
            const uint8_t c = (bits & 1u) ? 255 : 0;
            px[i] = {c, c, c, alpha[i]};
        };
        const size_t whole = pixels / 8 * 8;
        for (size_t i = 0; i < whole; i += 8) {
            const unsigned bits = white[i / 8];
            for (unsigned k = 0; k < 8; ++k) pixel(i + k, bits >> k);
        }
        for (size_t i = whole; i < pixels; ++i) pixel(i, white[i / 8] >> (i % 8));
        out.image = std::make_shared<Image>(w, h, std::move(block), 0);
    }
    out.cells = std::move(cells);
    out.shelfX = shelfX, out.shelfY = shelfY, out.shelfHeight = shelfHeight;
    return out;
}

const GlyphAtlas::Cell& GlyphAtlas::cell(char32_t ch) {
    if (auto it = cells_.find(ch); it != cells_.end()) return it->second;
    TtfFont* font = font_.get();
    if (!font) {
        // No font to draw it with: the replacement glyph stands in where the
        // atlas has it (not kept for `ch`, which the font may well have).
        static const Cell none;
        const auto stand = cells_.find(kReplacement);
        return stand != cells_.end() ? stand->second : none;
    }
    if (ch != kReplacement && !font->hasGlyph(ch)) {
        const Cell stand = cell(kReplacement);
        return cells_.emplace(ch, stand).first->second;
    }
    return cells_.emplace(ch, pack(*font, ch)).first->second;
}

float GlyphAtlas::kerning(char32_t previous, char32_t ch) {
    if (!kerning_.empty() && previous >= kFirstKept && previous < kEndKept && ch >= kFirstKept && ch < kEndKept)
        return kerning_[(previous - kFirstKept) * kKeptRange + (ch - kFirstKept)];
    TtfFont* font = font_.get();
    return font ? static_cast<float>(font->kerning(previous, ch)) : 0.0f;
}

GlyphAtlas::Cell GlyphAtlas::pack(TtfFont& font, char32_t ch) {
    const TtfFont::Metrics m = font.metrics(ch);
    Cell c;
    c.advance = m.advance;
    c.left = std::min(0, m.minX);
    const Image glyph = font.render(ch);
    if (glyph.empty()) return c;
    int x = 0, y = 0;
    if (!reserve(glyph.width(), glyph.height(), x, y)) {
        log::warn("The glyph atlas for {} is full; a glyph is left out", textureName_);
        return c;
    }
    for (int gy = 0; gy < glyph.height(); ++gy)
        for (int gx = 0; gx < glyph.width(); ++gx) image_->set(x + gx, y + gy, glyph.at(gx, gy));
    c.x = x, c.y = y, c.w = glyph.width(), c.h = glyph.height();
    c.ink = true;
    ++revision_;
    return c;
}

// Shelf packing: glyphs of one size are close in height, so rows waste little.
bool GlyphAtlas::reserve(int w, int h, int& x, int& y) {
    if (w + kPadding > image_->width()) return false;
    if (shelfX_ + w + kPadding > image_->width()) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPadding > image_->height()) {
        if (image_->height() >= kMaxAtlasSide) return false;
        grow();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

// Doubles the height; cells keep their pixel places. A new image, so that a
// cache holding the old one keeps a whole picture until the next upload.
void GlyphAtlas::grow() {
    const Image& old = *image_;
    auto bigger = std::make_shared<Image>(old.width(), std::min(old.height() * 2, kMaxAtlasSide));
    for (int y = 0; y < old.height(); ++y)
        for (int x = 0; x < old.width(); ++x) bigger->set(x, y, old.at(x, y));
    image_ = std::move(bigger);
    ++revision_;
}

TextureId GlyphAtlas::upload(TextureCache& textures) {
    const bool sameCache = uploadedTo_ == &textures && textures.name(texture_) == textureName_;
    if (!sameCache) {
        texture_ = textures.add(textureName_, std::shared_ptr<const Image>(image_));
        uploadedTo_ = &textures;
        uploadedRevision_ = revision_;
    } else if (uploadedRevision_ != revision_) {
        textures.replace(texture_, std::shared_ptr<const Image>(image_));
        uploadedRevision_ = revision_;
    }
    return texture_;
}

}  // namespace engine
