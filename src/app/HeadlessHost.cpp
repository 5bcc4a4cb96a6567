#include "app/HeadlessHost.hpp"

#include <memory>

#include "platform/render/FramePresenter.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/scene/Game.hpp"
#include "platform/services/Log.hpp"

namespace quimbly {

int HeadlessHost::run(uint64_t frames, const std::string& screenshotPath,
                      const std::function<float(uint64_t)>& frameTime) {
    // Drawing in software costs far more than a frame: only a run asked for
    // a picture draws, and with a known length only its last two frames
    // (two, so that bodies are drawn between their last steps as in a window).
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::FramePresenter> presenter;
    if (!screenshotPath.empty()) {
        renderer = engine::SdlRenderer::offscreen(kScreenshotWidth, kScreenshotHeight);
        if (!renderer) {
            engine::log::error("No offscreen renderer: cannot write {}", screenshotPath);
            return 1;
        }
    }
    const uint64_t firstDrawn = frames > 2 ? frames - 2 : 0;
    for (uint64_t i = 0; frames == 0 || i < frames; ++i) {
        if (renderer && !presenter && i >= firstDrawn)
            presenter = std::make_unique<engine::FramePresenter>(game_, graphics_, *renderer);
        game_.frame(frameTime ? frameTime(i) : kFrameTime);
        if (game_.quitRequested()) break;
    }
    if (!renderer) return 0;
    if (!renderer->saveScreenshot(screenshotPath)) {
        engine::log::error("Could not write the screenshot {}", screenshotPath);
        return 1;
    }
    return 0;
}

}  // namespace quimbly
