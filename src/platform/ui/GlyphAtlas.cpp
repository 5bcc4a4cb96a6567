#include "platform/ui/GlyphAtlas.hpp"

#include <algorithm>

#include "platform/services/Log.hpp"

namespace engine {

namespace {

// Empty pixels between cells, so that filtering never bleeds a neighbour in.
constexpr int kPadding = 2;
constexpr int kMaxAtlasSide = 4096;
constexpr char32_t kReplacement = U'?';

int atlasWidthFor(int pixelSize) {
    int w = 256;
    while (w < pixelSize * 12 && w < kMaxAtlasSide) w *= 2;
    return w;
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::unique_ptr<TtfFont> font, std::string textureName)
    : font_(std::move(font)), textureName_(std::move(textureName)) {
    const int w = atlasWidthFor(font_->pixelSize());
    image_ = Image(w, w / 2);
    for (char32_t ch = 32; ch < 127; ++ch) cell(ch);
}

const GlyphAtlas::Cell& GlyphAtlas::cell(char32_t ch) {
    if (auto it = cells_.find(ch); it != cells_.end()) return it->second;
    if (ch != kReplacement && !font_->hasGlyph(ch)) {
        const Cell stand = cell(kReplacement);
        return cells_.emplace(ch, stand).first->second;
    }
    return cells_.emplace(ch, pack(ch)).first->second;
}

float GlyphAtlas::kerning(char32_t previous, char32_t ch) {
    return static_cast<float>(font_->kerning(previous, ch));
}

GlyphAtlas::Cell GlyphAtlas::pack(char32_t ch) {
    const TtfFont::Metrics m = font_->metrics(ch);
    Cell c;
    c.advance = m.advance;
    c.left = std::min(0, m.minX);
    const Image glyph = font_->render(ch);
    if (glyph.empty()) return c;
    int x = 0, y = 0;
    if (!reserve(glyph.width(), glyph.height(), x, y)) {
        log::warn("The glyph atlas for {} is full; a glyph is left out", textureName_);
        return c;
    }
    for (int gy = 0; gy < glyph.height(); ++gy)
        for (int gx = 0; gx < glyph.width(); ++gx) image_.set(x + gx, y + gy, glyph.at(gx, gy));
    c.x = x, c.y = y, c.w = glyph.width(), c.h = glyph.height();
    c.ink = true;
    ++revision_;
    return c;
}

// Shelf packing: glyphs of one size are close in height, so rows waste little.
bool GlyphAtlas::reserve(int w, int h, int& x, int& y) {
    if (w + kPadding > image_.width()) return false;
    if (shelfX_ + w + kPadding > image_.width()) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPadding > image_.height()) {
        if (image_.height() >= kMaxAtlasSide) return false;
        grow();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

// Doubles the height; cells keep their pixel places.
void GlyphAtlas::grow() {
    Image bigger(image_.width(), std::min(image_.height() * 2, kMaxAtlasSide));
    for (int y = 0; y < image_.height(); ++y)
        for (int x = 0; x < image_.width(); ++x) bigger.set(x, y, image_.at(x, y));
    image_ = std::move(bigger);
    ++revision_;
}

TextureId GlyphAtlas::upload(TextureCache& textures) {
    const bool sameCache = uploadedTo_ == &textures && textures.name(texture_) == textureName_;
    if (!sameCache) {
        texture_ = textures.add(textureName_, image_);
        uploadedTo_ = &textures;
        uploadedRevision_ = revision_;
    } else if (uploadedRevision_ != revision_) {
        textures.replace(texture_, image_);
        uploadedRevision_ = revision_;
    }
    return texture_;
}

}  // namespace engine
