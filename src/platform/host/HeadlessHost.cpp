#include "platform/host/HeadlessHost.hpp"

#include <memory>

#include "platform/host/FramePresenter.hpp"
#include "platform/host/Game.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/services/Log.hpp"

namespace engine {

int HeadlessHost::run(uint64_t frames, const std::string& screenshotPath,
                      const std::function<float(uint64_t)>& frameTime, const std::function<void()>& afterFrame) {
    // Drawing in software costs far more than a frame: only a run asked for
    // a picture draws, and with a known length only its last two frames
    // (two, so that bodies are drawn between their last steps as in a window).
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<FramePresenter> presenter;
    if (!screenshotPath.empty()) {
        renderer = SdlRenderer::offscreen(kScreenshotWidth, kScreenshotHeight);
        if (!renderer) {
            log::error("No offscreen renderer: cannot write {}", screenshotPath);
            return 1;
        }
    }
    const uint64_t firstDrawn = frames > 2 ? frames - 2 : 0;
    for (uint64_t i = 0; frames == 0 || i < frames; ++i) {
        if (renderer && !presenter && i >= firstDrawn)
            presenter = std::make_unique<FramePresenter>(game_, graphics_, *renderer);
        game_.frame(frameTime ? frameTime(i) : kFrameTime);
        if (afterFrame) afterFrame();
        if (game_.quitRequested()) break;
    }
    if (!renderer) return 0;
    if (!renderer->saveScreenshot(screenshotPath)) {
        log::error("Could not write the screenshot {}", screenshotPath);
        return 1;
    }
    return 0;
}

}  // namespace engine
