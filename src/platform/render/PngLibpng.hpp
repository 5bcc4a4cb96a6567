#pragma once
// libpng's own writer and reader, which the game itself does not use: the
// tests read back with it what savePng wrote, and the benchmark times its
// fast writer beside ours. Desktop build only.
#include <string>

#include "platform/render/Image.hpp"

namespace engine {

// libpng's writer at its fast setting; false, with the reason, on failure.
bool savePngWithLibpng(const Rgba8* pixels, int width, int height, int stride, const std::string& path,
                       std::string& error);

// The file's pixels as RGBA, whatever its colour type; an empty image, with
// the reason, when libpng cannot read it.
Image loadPngWithLibpng(const std::string& path, std::string& error);

}  // namespace engine
