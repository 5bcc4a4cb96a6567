/*
 * Holds the level in its menu state and releases it into a run. onStart gathers the character,
 * spawner, lava and camera and switches them off; TaskOnClick uses those same references to bring
 * them back, so it relies on onStart having run. Nearly every part is optional and is skipped when
 * missing. A static flag on GameManager, set before the level loads, makes onStart press the
 * button by itself.
 */
#include "ui/StartGameButton.hpp"

#include "audio/AudioManagerMusic.hpp"
#include "core/GameManager.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/Button.hpp"
#include "player/Camera2DFollow.hpp"
#include "ui/CameraMove.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/MoveCameraButton.hpp"
#include "world/riseUp.hpp"

namespace Korvo::UI {

namespace {
// Lets the callers below pass references the scene may have left unset.
void setActive(const engine::Ref<engine::Entity>& e, bool on) {
    if (e) e->setActive(on);
}
}  // namespace

// Only the references a scene may bind are listed; LavaScript, CameraScript, moveCameraButton and
// the manager references are worked out in onStart.
void StartGameButton::fields(engine::Fields<StartGameButton>& f) {
    f.field("StartButton", &StartGameButton::StartButton);
    f.field("Player", &StartGameButton::Player);
    f.field("LevelManager", &StartGameButton::LevelManager);
    f.field("LavaManager", &StartGameButton::LavaManager);
    f.field("Camera", &StartGameButton::Camera);
    f.field("InfoPanel", &StartGameButton::InfoPanel);
    f.field("ShopUI", &StartGameButton::ShopUI);
    f.field("CameraLocations", &StartGameButton::CameraLocations);
    f.field("menuUI", &StartGameButton::menuUI);
    f.field("logo", &StartGameButton::logo);
    f.field("runUI", &StartGameButton::runUI);
    f.op("TaskOnClick", &StartGameButton::TaskOnClick);
}

// What the scene data does not name is found by its tag; the inactive ones
// are remembered here, since a search finds only active entities.
void StartGameButton::onStart() {
    auto* button = entity().get<engine::Button>();
    if (button) button->addListener([this] { TaskOnClick(); });
    ManagerObject = scene().findWithTag("GameManager");
    GameManager = ManagerObject ? ManagerObject->get<Korvo::GameManager>() : nullptr;

    if (!Player) Player = scene().findWithTag("Player");
    if (!LevelManager) LevelManager = scene().findWithTag("LevelManager");
    if (!LavaManager) LavaManager = scene().findWithTag("lava");
    // Both searches must come before this, or the switched-off entities could no longer be found
    // by tag.
    setActive(Player, false);
    setActive(LevelManager, false);
    LavaScript = LavaManager ? LavaManager->get<riseUp>() : nullptr;
    // Only the script is disabled; the lava entity itself stays active in the menu.
    if (LavaScript) LavaScript->setEnabled(false);

    if (!Camera) Camera = scene().findWithTag("MainCamera");
    CameraScript = Camera ? Camera->get<Camera2DFollow>() : nullptr;
    // While this is off, the camera does not follow the character and can be moved between the
    // menu stops.
    if (CameraScript) CameraScript->setEnabled(false);
    moveCameraButton = Camera ? Camera->get<MoveCameraButton>() : nullptr;
    for (const engine::Ref<engine::Entity>& part : runUI) setActive(part, false);

    // Going through the button's click runs its other listeners as well as TaskOnClick; without a
    // button the method is called directly. The flag is cleared afterwards, so the next load of
    // the level waits for a press unless the flag is set again.
    if (Korvo::GameManager::startNextGameInstantly) {
        if (button) button->invokeClick();
        else TaskOnClick();
        Korvo::GameManager::startNextGameInstantly = false;
    }
}

void StartGameButton::TaskOnClick() {
    if (started_) return;  // one run per load of the level
    started_ = true;
    // The stops let go of the camera before it is placed for the run below; a stop still moving it
    // would work against the follow script.
    for (const engine::Ref<engine::Entity>& stop : CameraLocations) {
        if (!stop) continue;
        if (auto* move = stop->get<CameraMove>()) move->camera_move_enabled = false;
        stop->setActive(false);
    }
    for (engine::Entity* smoke : scene().findAllWithTag("smoke")) {
        std::vector<engine::ParticleEffect*> effects;
        smoke->getAllInChildren(effects);
        for (engine::ParticleEffect* effect : effects) effect->setEmissionRate(40);
    }
    // Its tick sets the play button and logo from the camera's target each frame, so left running
    // it could show again what is hidden below.
    if (moveCameraButton) moveCameraButton->setEnabled(false);

    // The character is optional: without one the rest of the start still happens, and the log says
    // so.
    if (Player) {
        Player->setActive(true);
        Player->setPosition({0, 0.03f, 0});
    } else {
        engine::log::info("StartGameButton: the level has no character (tag \"Player\"); the run starts without one");
    }
    if (Camera) {
        Camera->setPosition({0, 5.5f, -16});
        if (CameraScript) CameraScript->setEnabled(true);
        Camera->setEulerAngles({0, 0, 0});
    }
    // The shop is found by its tag here, not through the ShopUI field.
    if (engine::Entity* shop = scene().findWithTag("ShopUI")) shop->setActive(false);
    setActive(LevelManager, true);
    if (LavaScript) LavaScript->setEnabled(true);

    setActive(menuUI, false);
    setActive(logo, false);
    if (CameraScript) CameraScript->setEnabled(true);
    // This hides the button's own entity; the rest of the method still runs.
    entity().setActive(false);
    setActive(InfoPanel, false);
    for (const engine::Ref<engine::Entity>& part : runUI) setActive(part, true);

    // The coin count is static and outlives a scene load, so each run has to set it back to zero.
    Korvo::GameManager::coins = 0;
    if (engine::Entity* audio = scene().findWithTag("AudioManager"))
        if (auto* music = audio->get<Audio::AudioManagerMusic>()) music->SetGameOn(true);
    scene().haptics().play(engine::HapticKind::HeavyImpact);
    Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/UI_Pickaxe_Up");
}

}  // namespace Korvo::UI
