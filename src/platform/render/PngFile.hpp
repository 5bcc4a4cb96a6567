#pragma once
// Writes an image as a PNG file, compressed for speed rather than size: a
// screenshot is written once and looked at, and the default compression costs
// more than drawing the frame. The desktop build compresses bands of rows on
// the worker pool at once (PngFile.cpp); the browser's leaves it to SDL_image.
#include <string>

#include "platform/render/Image.hpp"

namespace engine {

class WorkerPool;

// Writes rows of packed RGBA pixels, each `stride` pixels after the one before
// (an image, or a surface held elsewhere). False, with the reason in `error`,
// when the file could not be written.
bool savePng(const Rgba8* pixels, int width, int height, int stride, const std::string& path, std::string& error);

// The same on a given pool rather than the program's shared one; the file is
// the same bytes whatever the pool's threads. Desktop build only.
bool savePng(const Rgba8* pixels, int width, int height, int stride, const std::string& path, std::string& error,
             WorkerPool& pool);

inline bool savePng(const Image& image, const std::string& path, std::string& error) {
    return savePng(image.data(), image.width(), image.height(), image.width(), path, error);
}

}  // namespace engine
