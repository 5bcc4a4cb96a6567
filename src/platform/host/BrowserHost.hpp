#pragma once
// The browser build's loop. The page's canvas is the window; SDL's events
// (touches, the mouse, keys) feed the input state as on the desktop; the
// browser calls one game frame per animation frame of the page, or from a
// timer where the page gets no animation frames (some headless browsers).
// While the tab is hidden the game stands still and its sound is suspended,
// and it goes on where it stood when the tab is shown again.
//
// The profile: the page (webpage/pre.js) mounts the profile's folder on the
// browser's IndexedDB and loads it before the program starts; after each
// write of the store the host asks the page to save the folder back. Without
// that storage the store lives in memory and the host says so.
//
// It also answers the page's few questions about the running game (frames so
// far, time spent in them, a value of the profile), for the page's own tests
// and figures.
#include <cstdint>
#include <memory>

#include "platform/host/PlayerHost.hpp"
#include "platform/math/Math.hpp"

namespace engine {

class FramePresenter;
class SdlInputSource;
class SdlRenderer;
class Window;

class BrowserHost final : public PlayerHost {
public:
    // nullptr (and a warning) when the canvas gives no renderer.
    static std::unique_ptr<BrowserHost> open(Game& game, Graphics& graphics, const HostOptions& options);
    ~BrowserHost() override;
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // Hands the loop to the browser and does not return (the page runs on).
    int run() override;

    // What the page may ask about.
    Game& game() { return game_; }
    uint64_t frames() const { return frames_; }
    // Milliseconds spent inside frames (input, update, drawing), all frames,
    // and the part of them spent drawing.
    double busyMilliseconds() const { return busyMs_; }
    double drawMilliseconds() const { return drawMs_; }

    // Called by the browser's loop and events.
    void frame();
    void setHidden(bool hidden);
    // Switches to a timer when no animation frame came since run().
    void checkAnimationFrames();

private:
    BrowserHost(Game& game, Graphics& graphics, const HostOptions& options);
    void pumpEvents();
    // Follows the canvas's size on the page (rotation, a resized window).
    void followCanvasSize();

    Game& game_;
    Graphics& graphics_;
    HostOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInputSource> input_;
    std::unique_ptr<FramePresenter> presenter_;
    Vec2 canvasSize_{0, 0};
    double lastFrameMs_ = 0;
    double busyMs_ = 0;
    double drawMs_ = 0;
    uint64_t frames_ = 0;
    bool hidden_ = false;
    bool finished_ = false;
};

}  // namespace engine
