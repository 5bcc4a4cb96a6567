#include "platform/render/PngFile.hpp"

#include <png.h>

#include <cstring>

namespace engine {

bool savePng(const Rgba8* pixels, int width, int height, int stride, const std::string& path, std::string& error) {
    if (!pixels || width <= 0 || height <= 0) {
        error = "the image is empty";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;
    static_assert(sizeof(Rgba8) == 4, "rows are written as packed RGBA");
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, pixels, stride * 4, nullptr);
    if (!ok) error = png.message;
    png_image_free(&png);
    return ok != 0;
}

}  // namespace engine
