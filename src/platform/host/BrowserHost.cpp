#include "platform/host/BrowserHost.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/host/DeviceHooks.hpp"
#include "platform/host/FramePresenter.hpp"
#include "platform/host/Game.hpp"
#include "platform/input/SdlInputSource.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
// How long the loop waits for a first animation frame before a timer drives it.
constexpr int kAnimationFrameWaitMs = 1000;
constexpr int kTimerFrameMs = 16;

// The one host the page talks to (the page has one canvas and one game).
BrowserHost* running = nullptr;

void frameThunk(void* host) { static_cast<BrowserHost*>(host)->frame(); }
void watchdogThunk(void* host) { static_cast<BrowserHost*>(host)->checkAnimationFrames(); }

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* host) {
    static_cast<BrowserHost*>(host)->setHidden(event->hidden != 0);
    return EM_FALSE;
}

Vec2 canvasCssSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The page saves the profile's folder to IndexedDB (webpage/pre.js).
void saveProfile() {
    EM_ASM({ if (Module.quimblySaveProfile) Module.quimblySaveProfile(); });
}

bool pageHasStorage() {
    return EM_ASM_INT({ return Module.quimblyStorage === "indexeddb" ? 1 : 0; }) != 0;
}

}  // namespace

// The page's files live in memory only: a copy of the music would cost
// memory at every start and save nothing.
std::filesystem::path PlayerHost::cacheFolder() { return {}; }

std::unique_ptr<PlayerHost> PlayerHost::open(Game& game, Graphics& graphics, const HostOptions& options) {
    return BrowserHost::open(game, graphics, options);
}

BrowserHost::BrowserHost(Game& game, Graphics& graphics, const HostOptions& options)
    : game_(game), graphics_(graphics), options_(options) {}

std::unique_ptr<BrowserHost> BrowserHost::open(Game& game, Graphics& graphics, const HostOptions& options) {
    std::unique_ptr<BrowserHost> host(new BrowserHost(game, graphics, options));
    Vec2 size = canvasCssSize();
    if (size.x < 1 || size.y < 1) size = {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
    host->window_ = Window::open({"Quimbly", static_cast<int>(size.x), static_cast<int>(size.y), false});
    if (!host->window_) return nullptr;
    // The browser paces the frames itself; vsync is its business.
    host->renderer_ = SdlRenderer::forWindow(host->window_->handle(), false);
    if (!host->renderer_) return nullptr;
    host->canvasSize_ = size;
    // On a page the mouse is always a finger: the game is played by touch, and
    // a desktop browser has only the mouse (SDL's echo of a real touch as a
    // mouse is dropped, so a phone's taps still count once).
    host->input_ = std::make_unique<SdlInputSource>(SdlInputSource::Options{true, options.bindings});
    host->input_->setLetterbox(Letterbox(graphics.canvasSize(), host->window_->size()));
    game.setInputSource(host->input_.get());
    desktop::installDeviceHooks(*host->input_, game.haptics(), game.browser());
    host->presenter_ = std::make_unique<FramePresenter>(game, graphics, *host->renderer_);
    // The same drawing, timed: the page's figures tell drawing from the rest.
    game.setDrawHook([h = host.get()](float stepFraction) {
        const double start = emscripten_get_now();
        h->presenter_->draw(stepFraction);
        h->drawMs_ += emscripten_get_now() - start;
    });

    if (game.store().persistent() && pageHasStorage()) {
        game.store().setWriteListener(saveProfile);
        log::info("The profile {} is kept in the browser's storage", game.store().path());
    } else {
        log::warn("The browser keeps no storage for this page (a private window?): the profile lasts this visit only");
    }
    emscripten_set_visibilitychange_callback(host.get(), EM_FALSE, visibilityChanged);
    running = host.get();
    return host;
}

BrowserHost::~BrowserHost() {
    if (running == this) running = nullptr;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    presenter_.reset();
    if (!input_) return;
    game_.store().setWriteListener(nullptr);
    desktop::removeDeviceHooks(game_.haptics(), game_.browser());
    game_.setInputSource(nullptr);
}

int BrowserHost::run() {
    lastFrameMs_ = emscripten_get_now();
    emscripten_async_call(watchdogThunk, this, kAnimationFrameWaitMs);
    // 0 frames a second: the browser's animation frames. The last argument
    // keeps this call (and the objects of its callers) alive for the loop.
    emscripten_set_main_loop_arg(frameThunk, this, 0, 1);
    return 0;
}

void BrowserHost::checkAnimationFrames() {
    if (frames_ > 0 || hidden_ || finished_) return;
    log::info("No animation frames from the page: a {} ms timer drives the game", kTimerFrameMs);
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kTimerFrameMs);
}

void BrowserHost::setHidden(bool hidden) {
    if (hidden == hidden_ || finished_) return;
    hidden_ = hidden;
    if (hidden) {
        emscripten_pause_main_loop();
        EM_ASM({ if (Module.quimblyAudio) Module.quimblyAudio(false); });
        log::info("Tab hidden: the game stands still");
    } else {
        // The time the tab was hidden is not game time.
        lastFrameMs_ = emscripten_get_now();
        EM_ASM({ if (Module.quimblyAudio) Module.quimblyAudio(true); });
        emscripten_resume_main_loop();
        log::info("Tab shown: the game goes on");
    }
}

void BrowserHost::followCanvasSize() {
    const Vec2 size = canvasCssSize();
    if (size.x < 1 || size.y < 1 || (size.x == canvasSize_.x && size.y == canvasSize_.y)) return;
    canvasSize_ = size;
    SDL_SetWindowSize(window_->handle(), static_cast<int>(size.x), static_cast<int>(size.y));
    input_->setLetterbox(Letterbox(graphics_.canvasSize(), window_->size()));
}

void BrowserHost::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        input_->setLetterbox(Letterbox(graphics_.canvasSize(), window_->size()));
        input_->handle(e);
    }
}

void BrowserHost::frame() {
    const double start = emscripten_get_now();
    followCanvasSize();
    pumpEvents();
    const double elapsed = (start - lastFrameMs_) / 1000.0;
    lastFrameMs_ = start;
    game_.frame(static_cast<float>(elapsed));
    renderer_->present();
    ++frames_;
    busyMs_ += emscripten_get_now() - start;
    if (frames_ == 1) EM_ASM({ if (Module.quimblyFirstFrame) Module.quimblyFirstFrame(); });
    if (game_.quitRequested() || (options_.frames > 0 && frames_ >= options_.frames)) {
        finished_ = true;
        emscripten_cancel_main_loop();
        log::info("The page's loop stopped after {} frames", frames_);
        EM_ASM({ if (Module.quimblyFinished) Module.quimblyFinished(); });
    }
}

}  // namespace engine

// What the page may ask, by name (see webpage/shell.js). Numbers are doubles so
// that 64-bit counts reach JavaScript as they are.
extern "C" {

EMSCRIPTEN_KEEPALIVE double quimbly_frames() { return engine::running ? static_cast<double>(engine::running->frames()) : 0; }

EMSCRIPTEN_KEEPALIVE double quimbly_busy_ms() { return engine::running ? engine::running->busyMilliseconds() : 0; }

EMSCRIPTEN_KEEPALIVE double quimbly_physics_steps() {
    return engine::running ? static_cast<double>(engine::running->game().stats().physicsSteps) : 0;
}

EMSCRIPTEN_KEEPALIVE double quimbly_draw_ms() { return engine::running ? engine::running->drawMilliseconds() : 0; }

EMSCRIPTEN_KEEPALIVE int quimbly_profile_int(const char* key) {
    return engine::running ? engine::running->game().store().getInt(key) : 0;
}

}
