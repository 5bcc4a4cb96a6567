#pragma once
// The desktop window: portrait by default, resizable, F11 for fullscreen.
// Without a display it does not open: a warning is logged and the caller
// runs headless instead.
#include <memory>
#include <string>

#include "platform/math/Math.hpp"

struct SDL_Window;

namespace engine {

class Window {
public:
    struct Options {
        std::string title = "Quimbly";
        int width = 450;
        int height = 800;
        bool fullscreen = false;
    };

    // nullptr (and a warning) when no window can be opened.
    static std::unique_ptr<Window> open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // In window coordinates, the ones mouse and touch events use.
    Vec2 size() const;
    bool fullscreen() const;
    void toggleFullscreen();

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

}  // namespace engine
