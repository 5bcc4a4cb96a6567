/*
 * Freezes and releases a run by moving the scene's time scale between 0 and 1, with the music
 * paused to match. A key press ends up in the same Pause toggle that the menu's operation uses,
 * but only after runIsGoing has let it through. Quit and Restart change no pause state here; they
 * hand over to the continue screen, which ends the run. The settings flag is kept twice, here and
 * in GameManager, and both copies are written together because the settings panel reads the
 * GameManager one.
 */
#include "ui/Korvo_UI_Pause.hpp"

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "platform/input/InputState.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"
#include "ui/PauseMusic.hpp"

namespace Korvo::UI {

namespace {

engine::Animator* animatorOf(engine::Entity* e) { return e ? e->get<engine::Animator>() : nullptr; }

}  // namespace

void Korvo_UI_Pause::fields(engine::Fields<Korvo_UI_Pause>& f) {
    f.field("player", &Korvo_UI_Pause::player);
    f.field("pauseKeys", &Korvo_UI_Pause::pauseKeys);
    // Scene data binds the buttons by these names, so renaming one breaks its binding.
    f.op("Pause", &Korvo_UI_Pause::Pause);
    f.op("Resume", &Korvo_UI_Pause::Resume);
    f.op("Settings", &Korvo_UI_Pause::Settings);
    f.op("Quit", &Korvo_UI_Pause::Quit);
    f.op("Restart", &Korvo_UI_Pause::Restart);
    f.op("adRestore", &Korvo_UI_Pause::adRestore);
    f.op("CoinRestore", &Korvo_UI_Pause::CoinRestore);
}

void Korvo_UI_Pause::findSettingsSign() {
    SignSettings = scene().findWithTag("SettingSign");
    SetAnimator = animatorOf(SignSettings.get());
}

// One call toggles: the first freezes the run, the next releases it and also closes the settings
// panel if it was left open.
void Korvo_UI_Pause::Pause() {
    engine::Animator* pauseSign = animatorOf(scene().findWithTag("PauseSign"));
    findSettingsSign();
    if (!gameIsPaused) {
        if (pauseSign) pauseSign->setBool("Paused", true);
        scene().time().timeScale = 0;
        gameIsPaused = true;
        Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/PauseMenuOpen");
        setMusicPaused(scene(), true);
        return;
    }
    if (pauseSign) pauseSign->setBool("Paused", false);
    scene().time().timeScale = 1;
    gameIsPaused = false;
    if (engine::Animator* settings = SetAnimator.get()) settings->setBool("Settings", false);
    settings_active = false;
    // This flag is the gate of the settings handlers; left true, they would go on accepting
    // changes after the run resumed.
    GameManager::settings_active = false;
    setMusicPaused(scene(), false);
}

void Korvo_UI_Pause::Resume() {
    scene().time().timeScale = 1;
    gameIsPaused = false;
    setMusicPaused(scene(), false);
}

void Korvo_UI_Pause::Settings() {
    findSettingsSign();
    // The old value decides the animator, both flags and the sound, so they cannot disagree within
    // one call.
    const bool old = settings_active;
    if (engine::Animator* settings = SetAnimator.get()) settings->setBool("Settings", !old);
    settings_active = !old;
    GameManager::settings_active = !old;
    Korvo_UI_Manager::EventSound(scene(), old ? "event:/General SFX/SettingsMenuClosed" : "event:/General SFX/SettingsMenuOpen");
}

// Returns null after a warning when the tag or the component is missing; Quit and Restart then do
// nothing.
Korvo_UI_Purgatory* Korvo_UI_Pause::purgatory() const {
    engine::Entity* screen = scene().findWithTag("Purgatory");
    Korvo_UI_Purgatory* found = screen ? screen->get<Korvo_UI_Purgatory>() : nullptr;
    if (!found) engine::log::warn("The pause menu found no continue screen tagged \"Purgatory\"");
    return found;
}

void Korvo_UI_Pause::Quit() {
    if (Korvo_UI_Purgatory* screen = purgatory()) screen->StopGame("MainLevel");
}

void Korvo_UI_Pause::Restart() {
    if (Korvo_UI_Purgatory* screen = purgatory()) screen->RestartGame();
}

// A run is going while its character is in play and alive, and the continue
// screen is neither open nor ending the run.
bool Korvo_UI_Pause::runIsGoing() const {
    engine::Entity* character = player ? player.get() : scene().findWithTag("Player");
    if (!character || !character->activeInHierarchy()) return false;
    if (PlayerController* c = character->get<PlayerController>(); c && c->playerIsDead) return false;
    engine::Entity* screen = scene().findWithTag("Purgatory");
    const Korvo_UI_Purgatory* continueScreen = screen ? screen->get<Korvo_UI_Purgatory>() : nullptr;
    // The gameIsPaused read here is the continue screen's own flag, not this menu's. A scene
    // without a continue screen passes this test.
    return !continueScreen || (!continueScreen->gameIsPaused && !continueScreen->ending());
}

void Korvo_UI_Pause::onTick(float /*dt*/) {
    const engine::InputState& input = scene().input();
    std::string pressed;
    // The last match in the list wins: with the default keys, Escape and P in the same frame count
    // as P.
    for (const std::string& key : pauseKeys)
        if (input.keyDown(key)) pressed = key;
    if (pressed.empty() || !runIsGoing()) return;
    // Escape on the open settings panel closes just that panel and leaves the run frozen. P goes
    // to Pause instead, which closes the panel and resumes.
    if (gameIsPaused && settings_active && pressed == "escape") Settings();
    else Pause();
}

PlayerController* Korvo_UI_Pause::controller() const {
    engine::Entity* character = player ? player.get() : scene().findWithTag("Player");
    return character ? character->get<PlayerController>() : nullptr;
}

void Korvo_UI_Pause::adRestore() {
    if (PlayerController* character = controller()) character->Restore();
}

// The stored wallet is the one of record: the HUD copies it into the coin
// total every frame, so a price taken from the total alone would come back.
void Korvo_UI_Pause::CoinRestore() {
    PlayerController* character = controller();
    if (!character) return;
    // With 120 coins and a price of 100, 20 are left; with exactly 100 the revive still goes
    // through and leaves 0. A shortfall returns before anything is written.
    const int left = GameManager::coinsTotal - character->ReviveCost;
    if (left < 0) return;
    GameManager::coinsTotal = left;
    scene().store().setInt(ProfileKeys::Coins, left);
    character->Restore();
}

}  // namespace Korvo::UI
