/*
 * Opens the window, renderer, input and presenter in that order, then runs the game until
 * something ends the loop. Each pass drains SDL's events into the input source, gives the game the
 * time since the previous pass, and presents the result. Drawing happens through the hook that the
 * presenter sets on the game. The destructor takes the hooks back out, since the game outlives the
 * host.
 */
#include "platform/host/DesktopHost.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/host/DeviceHooks.hpp"
#include "platform/host/FramePresenter.hpp"
#include "platform/host/Game.hpp"
#include "platform/input/SdlInputSource.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/services/Log.hpp"

namespace engine {

namespace {

// Without vsync (or where the driver ignores it) frames are capped at this
// rate, so the loop does not spin a core for nothing.
constexpr double kFastestFrame = 1.0 / 240.0;

}  // namespace

// The user's cache folder: $XDG_CACHE_HOME/quimbly, else ~/.cache/quimbly.
std::filesystem::path PlayerHost::cacheFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, as it would depend on the working directory.
    if (cacheHome && *cacheHome && std::filesystem::path(cacheHome).is_absolute())
        return std::filesystem::path(cacheHome) / "quimbly";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "quimbly";
    // An empty path means there is no cache folder.
    return {};
}

std::unique_ptr<PlayerHost> PlayerHost::open(Game& game, Graphics& graphics, const HostOptions& options) {
    return DesktopHost::open(game, graphics, options);
}

DesktopHost::DesktopHost(Game& game, Graphics& graphics, const HostOptions& options)
    : game_(game), graphics_(graphics), options_(options) {}

std::unique_ptr<DesktopHost> DesktopHost::open(Game& game, Graphics& graphics, const HostOptions& options) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<DesktopHost> host(new DesktopHost(game, graphics, options));
    host->window_ = Window::open({"Quimbly", options.windowWidth, options.windowHeight, options.fullscreen});
    // An early return destroys the half-built host; the destructor copes because input_ is still
    // null.
    if (!host->window_) return nullptr;
    host->renderer_ = SdlRenderer::forWindow(host->window_->handle(), options.vsync);
    if (!host->renderer_) {
        log::warn("Nothing can draw in the window; running headless");
        return nullptr;
    }
    host->input_ = std::make_unique<SdlInputSource>(SdlInputSource::Options{options.mouseAsTouch, options.bindings});
    host->input_->setLetterbox(Letterbox(graphics.canvasSize(), host->window_->size()));
    game.setInputSource(host->input_.get());
    desktop::installDeviceHooks(*host->input_, game.haptics(), game.browser());
    host->presenter_ = std::make_unique<FramePresenter>(game, graphics, *host->renderer_);
    return host;
}

DesktopHost::~DesktopHost() {
    // Goes first: its destructor clears the game's draw hook, which would otherwise point at a
    // dead presenter.
    presenter_.reset();
    // Without an input source, open() stopped before it installed anything in the game.
    if (!input_) return;
    // The hooks and the game both refer to input_, so they must let go before the member is
    // destroyed.
    desktop::removeDeviceHooks(game_.haptics(), game_.browser());
    game_.setInputSource(nullptr);
}

bool DesktopHost::pumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // Only noted here, so that the events still queued behind the quit are handled too.
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_->toggleFullscreen();
        // Touches and the mouse map through the window's current size.
        input_->setLetterbox(Letterbox(graphics_.canvasSize(), window_->size()));
        input_->handle(e);
    }
    return open;
}

int DesktopHost::run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    uint64_t frames = 0;
    int result = 0;
    while (pumpEvents()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        game_.frame(static_cast<float>(elapsed));
        ++frames;
        // A frame count of 0 sets no limit.
        const bool lastFrame = game_.quitRequested() || (options_.frames > 0 && frames >= options_.frames);
        // Must come before present(), after which SDL no longer guarantees the back buffer's
        // contents.
        if (lastFrame && !options_.screenshotPath.empty() && !renderer_->saveScreenshot(options_.screenshotPath))
            result = 1;
        renderer_->present();
        if (lastFrame) break;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // Time spent waiting in present() counts, so a 60 Hz vsync never gets here. A frame done
        // in 1 ms leaves about 3.17 ms and sleeps 3; one done in 4 ms leaves 0.17 and is raised to
        // 1, since SDL_Delay takes whole milliseconds.
        if (spent < kFastestFrame) SDL_Delay(static_cast<Uint32>(std::max(1.0, (kFastestFrame - spent) * 1000)));
    }
    log::info("Window closed after {} frames", frames);
    return result;
}

}  // namespace engine
