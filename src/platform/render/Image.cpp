/*
 * Owns pixels as one byte block plus a pointer to the first pixel, which may lie past the block's
 * start. Copies allocate a block of their own, while moves hand the block over and leave the
 * source empty at size 0 x 0.
 */
#include "platform/render/Image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Clamping comes first so that the cast cannot wrap: 1.2 gives 255, and 0.5 gives 127.5, rounded
// to 128.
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
    // Without pixels the size drops to zero too, so empty() and a null data() agree.
    if (!pixels_) width_ = height_ = 0;
}

// Copies from the first pixel, not from the block's start, so any offset is left behind.
Image::Image(const Image& other) : Image(other.width_, other.height_, other.pixels_) {}

Image& Image::operator=(const Image& other) {
    // The copy is complete before anything here changes, so a failed allocation leaves this image
    // as it was.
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
        // The block keeps its address when it changes owner, so the old pixel pointer stays right.
        pixels_ = std::exchange(other.pixels_, nullptr);
    }
    return *this;
}

Color Image::meanColor() const {
    // Whole sums, exact and quick: each channel weighted by its alpha, so
    // clear pixels add nothing. A channel is then sum(c * a) / (255 * sum(a)).
    std::uint64_t r = 0, g = 0, b = 0, a = 0;
    for (const Rgba8* it = pixels_, *end = pixels_ + count(); it != end; ++it) {
        const std::uint32_t w = it->a;
        r += std::uint32_t{it->r} * w;
        g += std::uint32_t{it->g} * w;
        b += std::uint32_t{it->b} * w;
        a += w;
    }
    // Covers both an empty image and a fully clear one, where the division below would be by zero.
    if (a == 0) return {0, 0, 0, 0};
    const double weight = 255.0 * static_cast<double>(a);
    // One opaque red pixel beside a clear one: r is 65025 and a is 255, so red is 65025 / 65025 =
    // 1 and alpha is 255 / 510 = 0.5.
    return {static_cast<float>(static_cast<double>(r) / weight), static_cast<float>(static_cast<double>(g) / weight),
            static_cast<float>(static_cast<double>(b) / weight),
            static_cast<float>(static_cast<double>(a) / (255.0 * static_cast<double>(count())))};
}

}  // namespace engine
