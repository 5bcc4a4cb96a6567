#include "platform/render/Image.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Rgba8 toRgba8(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

Color toColor(Rgba8 p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

Image::Image(int width, int height, Rgba8 fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (count() == 0) return;
    block_.reset(new char[count() * sizeof(Rgba8)]);
    pixels_ = reinterpret_cast<Rgba8*>(block_.get());
    std::fill_n(pixels_, count(), fill);
}

Image::Image(int width, int height, const Rgba8* pixels) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (count() == 0) return;
    block_.reset(new char[count() * sizeof(Rgba8)]);
    pixels_ = reinterpret_cast<Rgba8*>(block_.get());
    std::memcpy(static_cast<void*>(pixels_), pixels, count() * sizeof(Rgba8));
}

Image::Image(int width, int height, std::unique_ptr<char[]> block, size_t offset)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), block_(std::move(block)) {
    pixels_ = count() == 0 || !block_ ? nullptr : reinterpret_cast<Rgba8*>(block_.get() + offset);
    if (!pixels_) width_ = height_ = 0;
}

Image::Image(const Image& other) : Image(other.width_, other.height_, other.pixels_) {}

Image& Image::operator=(const Image& other) {
    if (this != &other) *this = Image(other);
    return *this;
}

Image::Image(Image&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)), block_(std::move(other.block_)),
      pixels_(std::exchange(other.pixels_, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        block_ = std::move(other.block_);
        pixels_ = std::exchange(other.pixels_, nullptr);
    }
    return *this;
}

Color Image::meanColor() const {
    // Each channel's share of 255 from a table rather than a division a
    // pixel; clear pixels add nothing.
    static const auto share = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) t[static_cast<size_t>(v)] = v / 255.0;
        return t;
    }();
    double r = 0, g = 0, b = 0, a = 0;
    for (const Rgba8* it = pixels_, *end = pixels_ + count(); it != end; ++it) {
        const Rgba8& p = *it;
        if (p.a == 0) continue;
        const double w = share[p.a];
        r += share[p.r] * w;
        g += share[p.g] * w;
        b += share[p.b] * w;
        a += w;
    }
    if (a <= 0) return {0, 0, 0, 0};
    const double n = static_cast<double>(count());
    return {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a),
            static_cast<float>(a / n)};
}

}  // namespace engine
