// savePng for the browser build, where libpng is not among the libraries built
// for it: SDL_image's writer, at its own compression. The desktop build uses
// PngFile.cpp instead (CMakeLists.txt and webpage/Web.cmake each leave one out).
#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/PngFile.hpp"

namespace engine {

bool savePng(const Rgba8* pixels, int width, int height, int stride, const std::string& path, std::string& error) {
    if (!pixels || width <= 0 || height <= 0) {
        error = "the image is empty";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(pixels), width, height, 32, stride * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
