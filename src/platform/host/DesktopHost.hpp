#pragma once
// The desktop program's loop: a window, SDL's events into the input state,
// one game frame per display frame (vsync paces it), and the frame drawn
// into the window. Without a display it does not open, and the caller runs
// headless instead.
//
//   if (auto host = DesktopHost::open(game, graphics, options)) return host->run();
//   else /* headless */
// In the desktop build it is the PlayerHost.
#include <memory>

#include "platform/host/PlayerHost.hpp"

namespace engine {

class Game;
class Graphics;
class Window;
class SdlRenderer;
class SdlInputSource;
class FramePresenter;

class DesktopHost final : public PlayerHost {
public:
    // nullptr (and a warning) when no window can be opened.
    static std::unique_ptr<DesktopHost> open(Game& game, Graphics& graphics, const HostOptions& options);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs until the window is closed, the game asks to quit, or the frame
    // count is reached. 0, or 1 when a requested screenshot failed.
    int run() override;

private:
    DesktopHost(Game& game, Graphics& graphics, const HostOptions& options);
    // Hands SDL's events out; false when the window was closed.
    bool pumpEvents();

    Game& game_;
    Graphics& graphics_;
    HostOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInputSource> input_;
    std::unique_ptr<FramePresenter> presenter_;
};

}  // namespace engine
