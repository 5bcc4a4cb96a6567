#pragma once
// Writes an image as a PNG file, compressed for speed rather than size: a
// screenshot is written once and looked at, and the default compression costs
// more than drawing the frame.
#include <string>

#include "platform/render/Image.hpp"

namespace engine {

// Writes rows of packed RGBA pixels, each `stride` pixels after the one before
// (an image, or a surface held elsewhere). False, with the reason in `error`,
// when the file could not be written.
bool savePng(const Rgba8* pixels, int width, int height, int stride, const std::string& path, std::string& error);

inline bool savePng(const Image& image, const std::string& path, std::string& error) {
    return savePng(image.data(), image.width(), image.height(), image.width(), path, error);
}

}  // namespace engine
