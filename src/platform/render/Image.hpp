#pragma once
// Pixels in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows from
// the top. Procedural textures and text are made as images; the drawing
// backend uploads them.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/math/Math.hpp"

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

Rgba8 toRgba8(Color c);
Color toColor(Rgba8 p);

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});
    // A copy of width x height pixels, rows from the top, with no fill first.
    Image(int width, int height, const Rgba8* pixels);
    // The pixels already in `block`, from `offset` bytes in (packed RGBA, rows
    // from the top), taken over rather than copied: a texture read back from
    // a file stays where it was read. `block` must hold them all.
    Image(int width, int height, std::unique_ptr<char[]> block, size_t offset);
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rgba8 at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Rgba8 p) { pixels_[index(x, y)] = p; }
    void set(int x, int y, Color c) { pixels_[index(x, y)] = toRgba8(c); }
    const Rgba8* data() const { return pixels_; }
    Rgba8* data() { return pixels_; }

    // The alpha-weighted mean colour; what a tiny copy of the image looks like.
    Color meanColor() const;

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }
    size_t count() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<char[]> block_;  // holds the pixels
    Rgba8* pixels_ = nullptr;
};

}  // namespace engine
