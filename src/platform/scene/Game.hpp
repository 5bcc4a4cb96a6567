#pragma once
// One frame of the game, in the engine's fixed order:
//   1. input (and the interface's presses)   2. physics steps   3. starts   4. ticks   5. timed sequences
//   6. late ticks   7. drawing   8. end of frame (destroys, scene load)
// The host loop (desktop window, headless runner, tests) calls frame().
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/Math.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"

namespace engine {

class InputState;
class PhysicsWorld;
class UiSystem;
class PreferencesStore;
class Random;

// Fills the input state at the start of each frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(uint64_t frame, InputState& input) = 0;
};

struct GameSettings {
    float fixedStep = 0.02f;
    Vec2 gravity{0, -9.81f};
    uint64_t seed = 0;
};

struct GameStats {
    uint64_t frames = 0;
    uint64_t physicsSteps = 0;
    size_t maxLiveEntities = 0;
};

class Game {
public:
    // `store` may be null: an in-memory store is used.
    explicit Game(const GameSettings& settings, std::unique_ptr<PreferencesStore> store = nullptr);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Scene& scene() { return *scene_; }
    InputState& input() { return *input_; }
    PhysicsWorld& physics() { return *physics_; }
    PreferencesStore& store() { return *store_; }
    Random& random() { return *random_; }
    UiSystem& ui() { return *ui_; }
    Time& time() { return scene_->time(); }
    const GameStats& stats() const { return stats_; }

    void setInputSource(InputSource* source) { inputSource_ = source; }
    InputSource* inputSource() const { return inputSource_; }
    // Called in phase 7 with the fraction of a physics step that the
    // accumulator holds, for drawing bodies between two steps.
    void setDrawHook(std::function<void(float stepFraction)> draw) { draw_ = std::move(draw); }

    // Runs one frame that lasted `realDeltaSeconds` of real time.
    void frame(float realDeltaSeconds);
    // Runs exactly one physics step now (hooks, step, contacts), for tests.
    void physicsStep();

    // The game asks the host to stop after this frame.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    std::unique_ptr<InputState> input_;
    std::unique_ptr<PreferencesStore> store_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    InputSource* inputSource_ = nullptr;
    std::function<void(float)> draw_;
    double accumulator_ = 0;
    GameStats stats_;
    bool quit_ = false;
};

}  // namespace engine
