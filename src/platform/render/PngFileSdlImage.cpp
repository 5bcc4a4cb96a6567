// savePng for the browser build, where libpng is not among the libraries built
// for it: SDL_image's writer, at its own compression. The desktop build uses
// PngFile.cpp instead (CMakeLists.txt and webpage/Web.cmake each leave one out).
#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/PngFile.hpp"

namespace engine {

bool savePng(const Image& image, const std::string& path, std::string& error) {
    if (image.empty()) {
        error = "the image is empty";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.data()), image.width(),
                                                              image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
