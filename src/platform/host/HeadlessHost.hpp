#pragma once
// Runs the game with no window: a fixed frame time, so that every run with
// the same seed and input is the same run. With a screenshot path it draws
// every frame offscreen and writes the last one as a PNG.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Game;
class Graphics;

class HeadlessHost {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr int kScreenshotWidth = 720;
    static constexpr int kScreenshotHeight = 1280;

    HeadlessHost(Game& game, Graphics& graphics) : game_(game), graphics_(graphics) {}
    // Runs `frames` frames (0: until the game asks to quit), each lasting
    // `frameTime(i)` seconds (default: the fixed frame time), calling
    // `afterFrame` after each. Returns 0, or 1 when the screenshot could not
    // be written.
    int run(uint64_t frames, const std::string& screenshotPath = "",
            const std::function<float(uint64_t)>& frameTime = nullptr,
            const std::function<void()>& afterFrame = nullptr);

private:
    Game& game_;
    Graphics& graphics_;
};

}  // namespace engine
