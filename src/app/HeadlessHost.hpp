#pragma once
// Runs the game with no window: a fixed frame time, so that every run with
// the same seed and input is the same run.
#include <cstdint>

namespace engine { class Game; }

namespace quimbly {

class HeadlessHost {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    explicit HeadlessHost(engine::Game& game) : game_(game) {}
    // Runs `frames` frames (0: until the game asks to quit).
    void run(uint64_t frames);

private:
    engine::Game& game_;
};

}  // namespace quimbly
