#pragma once
// One frame of the game, in the engine's fixed order:
//   1. input (and the interface's presses)   2. physics steps   3. starts   4. ticks   5. timed sequences
//   6. late ticks   7. drawing   8. end of frame (destroys, scene load)
// The host loop (desktop window, headless runner, tests) calls frame().
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/AudioSystem.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/math/Math.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/store/PreferencesStore.hpp"

namespace engine {

class UiSystem;

// The devices and platform services a host gives the game. The game owns
// them from then on; each one left out is a quiet one of the game's own:
// an in-memory store, silent sound, haptics and a browser that only record,
// an uninitialised video service, a store that is not initialised, and
// analytics kept in memory.
struct HostServices {
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<RewardedVideo> video;
    std::unique_ptr<Purchases> purchases;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Browser> browser;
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
    explicit Game(const GameSettings& settings, HostServices services = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Scene& scene() { return *scene_; }
    InputState& input() { return *input_; }
    PhysicsWorld& physics() { return *physics_; }
    PreferencesStore& store() { return *store_; }
    Random& random() { return *random_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    Haptics& haptics() { return *haptics_; }
    RewardedVideo& video() { return *video_; }
    Purchases& purchases() { return *purchases_; }
    Analytics& analytics() { return *analytics_; }
    Browser& browser() { return *browser_; }
    // Puts another sound system in place of the one the game has (tests
    // that listen to what is played); before the scene makes any sound.
    void replaceAudio(std::unique_ptr<AudioSystem> audio);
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
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<RewardedVideo> video_;
    std::unique_ptr<Purchases> purchases_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Browser> browser_;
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
