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
    // Drawing costs time: only a run that is asked for a picture draws.
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::FramePresenter> presenter;
    if (!screenshotPath.empty()) {
        renderer = engine::SdlRenderer::offscreen(kScreenshotWidth, kScreenshotHeight);
        if (!renderer) {
            engine::log::error("No offscreen renderer: cannot write {}", screenshotPath);
            return 1;
        }
        presenter = std::make_unique<engine::FramePresenter>(game_, graphics_, *renderer);
    }
    for (uint64_t i = 0; frames == 0 || i < frames; ++i) {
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
