#include "platform/host/Game.hpp"

#include <algorithm>

#include "platform/audio/AudioSystem.hpp"
#include "platform/input/InputState.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/Random.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/UiSystem.hpp"

namespace engine {

namespace {

template <class T>
std::unique_ptr<T> orOwn(std::unique_ptr<T> given) {
    return given ? std::move(given) : std::make_unique<T>();
}

}  // namespace

Game::Game(const GameSettings& settings, HostServices services)
    : input_(std::make_unique<InputState>()),
      store_(orOwn(std::move(services.store))),
      random_(std::make_unique<Random>(settings.seed)),
      audio_(services.audio ? std::move(services.audio) : AudioSystem::headless(audio::SoundBank{})),
      haptics_(orOwn(std::move(services.haptics))),
      video_(orOwn(std::move(services.video))),
      purchases_(orOwn(std::move(services.purchases))),
      analytics_(orOwn(std::move(services.analytics))),
      browser_(orOwn(std::move(services.browser))),
      scene_(std::make_unique<Scene>()) {
    physics_ = std::make_unique<PhysicsWorld>(*scene_);
    physics_->setGravity(settings.gravity);
    scene_->time().fixedDeltaTime = settings.fixedStep;
    ui_ = std::make_unique<UiSystem>(*scene_, *input_, *video_, *purchases_);
    scene_->setServices({input_.get(), physics_.get(), store_.get(), random_.get(), audio_.get(), haptics_.get(),
                         video_.get(), purchases_.get(), analytics_.get(), browser_.get(), ui_.get()});
}

void Game::replaceAudio(std::unique_ptr<AudioSystem> audio) {
    audio_ = std::move(audio);
    Services s = scene_->services();
    s.audio = audio_.get();
    scene_->setServices(s);
}

Game::~Game() {
    // Entities hold bodies of the physics world and elements of the interface: they go first.
    scene_.reset();
    ui_.reset();
    physics_.reset();
}

void Game::physicsStep() {
    Time& t = scene_->time();
    const float savedDelta = t.deltaTime;
    t.deltaTime = t.fixedDeltaTime;
    t.inPhysicsStep = true;
    scene_->runStarts();
    scene_->runPhysicsStepHooks(t.fixedDeltaTime);
    physics_->step(t.fixedDeltaTime);
    t.inPhysicsStep = false;
    t.deltaTime = savedDelta;
    ++stats_.physicsSteps;
}

void Game::frame(float realDeltaSeconds) {
    Time& t = scene_->time();
    ++t.frameCount;
    ++stats_.frames;

    // 1. input
    input_->beginFrame();
    if (inputSource_) inputSource_->poll(t.frameCount, *input_);
    ui_->update();  // buttons and sliders take their presses before the game looks at input

    // Time for this frame: real time clamped, then scaled.
    const float unscaled = std::clamp(realDeltaSeconds, 0.0f, t.maximumDeltaTime);
    const float scale = std::max(t.timeScale, 0.0f);
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * scale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;

    // Services that run on real time: sounds and the video stand-in; the
    // store hands over what it still owes.
    audio_->update(unscaled);
    video_->update(unscaled);
    purchases_->update();

    // 2. physics steps on the scaled time; none at time scale 0
    accumulator_ += t.deltaTime;
    const double step = t.fixedDeltaTime;
    while (step > 0 && accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        physicsStep();
    }
    if (accumulator_ < 0) accumulator_ = 0;

    // 3.-6.
    const float dt = t.deltaTime;
    scene_->runStarts();
    scene_->runTicks(dt);
    scene_->runSequences();
    scene_->runLateTicks(dt);

    // 7. drawing
    if (draw_) draw_(step > 0 ? static_cast<float>(accumulator_ / step) : 0.0f);

    // 8. end of frame
    scene_->endFrame();
    stats_.maxLiveEntities = std::max(stats_.maxLiveEntities, scene_->liveEntityCount());
}

}  // namespace engine
