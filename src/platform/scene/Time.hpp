#pragma once
// The clocks of the game. Game time follows the global time scale; unscaled
// time does not. Inside physics-step and contact hooks `deltaTime` is the
// fixed step.
#include <cstdint>

namespace engine {

struct Time {
    float timeScale = 1;
    float deltaTime = 0;           // scaled frame time (or the fixed step inside physics hooks)
    float unscaledDeltaTime = 0;   // real frame time, clamped
    float fixedDeltaTime = 0.02f;  // the physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is clamped to this before scaling
    double time = 0;               // game seconds since start
    double unscaledTime = 0;       // real seconds since start
    uint64_t frameCount = 0;       // frames begun so far
    bool inPhysicsStep = false;
};

}  // namespace engine
