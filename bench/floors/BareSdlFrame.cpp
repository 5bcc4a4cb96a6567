// The floor that the game's start-up is measured against: a bare SDL program
// that opens an offscreen software renderer at the headless screenshot's
// size, draws one frame of a few shapes and writes it as a PNG the way the
// game does. Nothing of the game is linked.
//
//   quimbly_bare_frame OUT.png
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quimbly_bare_frame OUT.png\n");
        return 2;
    }
    const int w = 720, h = 1280;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 20, 16, 14, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < 40; ++i) {
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(90 + i * 3), 70, 50, 255);
        const SDL_Rect r{(i % 8) * 90, 700 + (i / 8) * 110, 80, 100};
        SDL_RenderFillRect(renderer, &r);
    }
    SDL_RenderPresent(renderer);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const int ok = png_image_write_to_file(&image, argv[1], 0, pixels.data(), w * 4, nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return ok ? 0 : 1;
}
