/*
 * Writes and reads PNG files through libpng's simplified API, which wants a png_image zeroed and
 * stamped with its version before the first call. Writing takes one call, while reading takes two,
 * so that the size is known before the pixels need a place.
 */
#include "platform/render/PngLibpng.hpp"

#include <png.h>

#include <cstring>

namespace engine {

bool savePngWithLibpng(const Rgba8* pixels, int width, int height, int stride, const std::string& path,
                       std::string& error) {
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
    // The row stride is counted in components, not pixels: rows 10 pixels apart are 40.
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, pixels, stride * 4, nullptr);
    if (!ok) error = png.message;
    png_image_free(&png);
    return ok != 0;
}

Image loadPngWithLibpng(const std::string& path, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message;
        return {};
    }
    // Set after the header is read, which fills in the file's own format; the change makes libpng
    // convert while decoding.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return {};
    }
    return image;
}

}  // namespace engine
