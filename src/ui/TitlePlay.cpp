/*
 * Runs the title screen's play button and its background. A press picks between the tutorial and
 * the main level from the stored HasPlayed value and from whether the scene source has a tutorial
 * at all. At start a returning player may get a switched level theme, and each tick checks the
 * lava's height to decide on the smoke.
 */
#include "ui/TitlePlay.hpp"

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "world/CubesFalling.hpp"

namespace Korvo::UI {

namespace {
constexpr float kSmokeFromHeight = -7;
constexpr float kSmokeRate = 40;
}  // namespace

void TitlePlay::fields(engine::Fields<TitlePlay>& f) {
    f.field("lava", &TitlePlay::lava);
    f.op("TaskOnClick", &TitlePlay::TaskOnClick);
}

void TitlePlay::onStart() {
    if (auto* button = entity().get<engine::Button>()) button->addListener([this] { TaskOnClick(); });
    if (!GameManager)
        if (engine::Entity* holder = scene().findWithTag("GameManager")) GameManager = holder->get<Korvo::GameManager>();
    // A profile that has not played yet leaves here, before the random draw, and keeps the title's
    // usual look.
    if (scene().store().getInt(ProfileKeys::HasPlayed, 0) != 1) return;
    if (scene().random().range(1, 10) != 1) return;
    engine::Entity* levelManager = scene().findWithTag("LevelManager");
    if (auto* spawner = levelManager ? levelManager->get<CubesFalling>() : nullptr)
        spawner->SwitchLevel(10, CubesFalling::LevelType::NumberOfTypes);
}

void TitlePlay::onTick(float) {
    // The height must be strictly above the limit: at -7 nothing happens, at -6.9 the rate is set,
    // and again every frame while the lava stays above it.
    if (!lava || !(lava->position().y > kSmokeFromHeight)) return;
    for (engine::Entity* smoke : scene().findAllWithTag("smoke")) {
        std::vector<engine::ParticleEffect*> effects;
        smoke->getAllInChildren(effects);
        for (engine::ParticleEffect* effect : effects) effect->setEmissionRate(kSmokeRate);
    }
}

// A game without the tutorial's scene sends the first player straight into a run.
void TitlePlay::TaskOnClick() {
    engine::PreferencesStore& store = scene().store();
    const engine::SceneSource* source = scene().source();
    const bool tutorial = source && source->hasScene("Tutorial");
    // The tutorial needs both a stored 0 and an existing scene; any other case starts a run.
    if (store.getInt(ProfileKeys::HasPlayed, 0) != 0 || !tutorial) {
        if (!tutorial) {
            // Marked here too, since this path never reaches the write at the end.
            store.setInt(ProfileKeys::HasPlayed, 1);
            engine::log::warn("TitlePlay: no \"Tutorial\" scene; the first play starts a run");
        }
        // Must be set before the load: the start button in the main level reads it in onStart and
        // presses itself.
        Korvo::GameManager::startNextGameInstantly = true;
        scene().loadScene("MainLevel");
        return;
    }
    // Written before the tutorial loads, so leaving it halfway still makes the next press start a
    // run.
    store.setInt(ProfileKeys::HasPlayed, 1);
    scene().loadScene("Tutorial");
}

}  // namespace Korvo::UI
