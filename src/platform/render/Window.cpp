#include "platform/render/Window.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/services/Log.hpp"

namespace engine {

namespace {

// With no display SDL falls back to drivers that show nothing; unless asked
// for by name (SDL_VIDEODRIVER), that is no display.
bool showsNothing(const char* driver) {
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || std::strcmp(asked, driver) != 0;
}

// Wayland finds its compositor's socket by WAYLAND_DISPLAY (an absolute path)
// or in XDG_RUNTIME_DIR. With neither there is no compositor to reach, and
// trying anyway makes the Wayland library print an error of its own.
bool waylandUnreachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display && display[0] == '/') return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return !runtime || !*runtime;
}

// Unless the user chose a video driver, SDL tries them all in turn; one that
// cannot work is left out, so that it says nothing.
void skipHopelessDrivers() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((asked && *asked) || !waylandUnreachable()) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || std::strcmp(name, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options) {
    skipHopelessDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::warn("No display ({}); running headless", SDL_GetError());
        return nullptr;
    }
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
        log::warn("No display; running headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        log::warn("Could not open a window ({}); running headless", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::toggleFullscreen() {
    if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::warn("Could not switch fullscreen: {}", SDL_GetError());
}

}  // namespace engine
