/*
 * Reads the profile on create, fills the labels and places the markers on start, then refreshes
 * the banked coins every tick. The order matters: the marker methods compare against the
 * highestReach that onCreate read, and BonusCoinUpdater adds to the totalCoinInt that CoinUpdater
 * has just set. Settings and the last result are static, so they outlive the component of any one
 * scene. The scene buttons share loadNamed, which checks a name before it asks for a load.
 */
#include "ui/Korvo_UI_Manager.hpp"

#include <exception>

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "core/ProfileRows.hpp"
#include "core/SaturatingInt.hpp"
#include "audio/AudioManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"

namespace Korvo::UI {

namespace {
// Where the height markers stand: beside the shaft, a little towards the camera.
constexpr float kMarkerX = 3.564f;
constexpr float kMarkerZ = -1.32f;
// A best below this is not worth a marker; it would sit on the floor.
constexpr int kLowestMarker = 3;

std::string metres(int height) { return std::to_string(height) + " M"; }
}  // namespace

void Korvo_UI_Manager::fields(engine::Fields<Korvo_UI_Manager>& f) {
    f.field("coinCount", &Korvo_UI_Manager::coinCount);
    f.field("climbedCount", &Korvo_UI_Manager::climbedCount);
    f.field("highestReachCount", &Korvo_UI_Manager::highestReachCount);
    f.field("bonusCoinCount", &Korvo_UI_Manager::bonusCoinCount);
    f.field("highestReachTracker", &Korvo_UI_Manager::highestReachTracker);
    f.field("highestReachTodayTracker", &Korvo_UI_Manager::highestReachTodayTracker);
    f.field("lastReachTracker", &Korvo_UI_Manager::lastReachTracker);
    f.field("highestReachTrackerObject", &Korvo_UI_Manager::highestReachTrackerObject);
    f.field("highestReachTodayTrackerObject", &Korvo_UI_Manager::highestReachTodayTrackerObject);
    f.field("lastReachTrackerObject", &Korvo_UI_Manager::lastReachTrackerObject);
    f.field("shopScene", &Korvo_UI_Manager::shopScene);
    f.field("dailyChallenge", &Korvo_UI_Manager::dailyChallenge);
    f.field("settingsScene", &Korvo_UI_Manager::settingsScene);
    f.field("playGame", &Korvo_UI_Manager::playGame);
    f.field("mainMenu", &Korvo_UI_Manager::mainMenu);
    f.field("formLink", &Korvo_UI_Manager::formLink);
    f.op("LoadShopScene", &Korvo_UI_Manager::LoadShopScene);
    f.op("LoadDailyChallengeScene", &Korvo_UI_Manager::LoadDailyChallengeScene);
    f.op("LoadSettingsScene", &Korvo_UI_Manager::LoadSettingsScene);
    f.op("LoadPlayGameScene", &Korvo_UI_Manager::LoadPlayGameScene);
    f.op("BackButton", &Korvo_UI_Manager::BackButton);
    f.op("ShopClickSound", &Korvo_UI_Manager::ShopClickSound);
    f.op("ReviewForm", &Korvo_UI_Manager::ReviewForm);
}

// ---- scene buttons ---------------------------------------------------------------------

void Korvo_UI_Manager::loadNamed(const std::string& name, const char* button) {
    const engine::SceneSource* source = scene().source();
    // An empty name, a missing scene source and an unknown name all end in the same warning, and
    // the current scene stays.
    if (name.empty() || !source || !source->hasScene(name)) {
        engine::log::warn("Korvo_UI_Manager: {} names no known scene (\"{}\")", button, name);
        return;
    }
    scene().loadScene(name);
}

void Korvo_UI_Manager::LoadShopScene() { loadNamed(shopScene, "shopScene"); }
void Korvo_UI_Manager::LoadDailyChallengeScene() { loadNamed(dailyChallenge, "dailyChallenge"); }
void Korvo_UI_Manager::LoadSettingsScene() { loadNamed(settingsScene, "settingsScene"); }
void Korvo_UI_Manager::LoadPlayGameScene() { loadNamed(playGame, "playGame"); }

void Korvo_UI_Manager::BackButton() {
    // The click is optional: without an AudioManager in the scene the title screen is still
    // loaded.
    if (auto* clips = scene().findObjectOfType<Audio::AudioManager>()) clips->Play("UI_Back");
    loadNamed("TitleScreen", "the back button");
}

void Korvo_UI_Manager::ReviewForm() {
    if (!scene().browser().open(formLink))
        engine::log::warn("Korvo_UI_Manager: the feedback form could not be opened (\"{}\")", formLink);
}

void Korvo_UI_Manager::onSceneLoaded(const std::string&) {
    // Replaces whatever pace was set before, such as a time scale of 0.
    if (scene().activeBuildIndex() == 1) scene().time().timeScale = 1;
}

// ---- sound ---------------------------------------------------------------------------

void Korvo_UI_Manager::EventSound(const engine::Scene& scene, const std::string& path) {
    try {
        // Fetched inside the try, so a failure to reach the sound system is swallowed as well.
        engine::AudioSystem& audio = scene.audio();
        // Asking first keeps a misspelt path quiet; the sound system would warn.
        if (!audio.bank().hasEvent(path)) return;
        audio.playOneShot(path);
    } catch (const std::exception&) {
        // No sound is the whole failure; the game goes on.
    }
}

// ---- life ----------------------------------------------------------------------------

void Korvo_UI_Manager::onCreate() {
    // The control scheme is not in this list: it falls back to 1 instead of 0 when absent, and
    // ControlSchemeSet reads it on start.
    readProfile(store(), {
        {ProfileKeys::MasterVolume, &masterVolume},
        {ProfileKeys::MusicVolume, &musicVolume},
        {ProfileKeys::SoundVolume, &soundVolume},
        {ProfileKeys::HighestReach, &highestReach},
        {ProfileKeys::ABTest, &abTest},
        {ProfileKeys::Coins, &totalCoinInt},
    });
}

void Korvo_UI_Manager::onStart() {
    // Must come before BonusCoinUpdater, which writes totalCoinInt plus the bonus back to the
    // store; an outdated total there would undo coins banked since. The coin label shows the
    // amount before the bonus until the next tick rereads it.
    CoinUpdater();
    ClimbedDistanceUpdater();
    HighestReachUpdater();
    BonusCoinUpdater();
    HighestReachTracker();
    HighestReachTodayTracker();
    LastReachTracker();
    ControlSchemeSet();
}

void Korvo_UI_Manager::onTick(float) {
    CoinUpdater();
    // Copied after the refresh, so readers of coinsTotal do not lag a frame behind the store.
    GameManager::coinsTotal = totalCoinInt;
}

engine::PreferencesStore& Korvo_UI_Manager::store() const { return scene().store(); }

// ---- labels --------------------------------------------------------------------------

void Korvo_UI_Manager::CoinUpdater() {
    totalCoinInt = store().getInt(ProfileKeys::Coins, 0);
    if (engine::Label* label = coinCount.get()) label->text = "$ " + std::to_string(totalCoinInt);
}

void Korvo_UI_Manager::ClimbedDistanceUpdater() {
    if (engine::Label* label = climbedCount.get()) label->text = metres(climbedDistance);
}

void Korvo_UI_Manager::HighestReachUpdater() {
    if (engine::Label* label = highestReachCount.get()) label->text = "Best: " + metres(highestReach);
}

void Korvo_UI_Manager::BonusCoinUpdater() {
    engine::Label* label = bonusCoinCount.get();
    // Leaving here also skips the payment: a scene without this label banks nothing and does not
    // mark the hand-over as paid.
    if (!label) return;
    // One coin for every full 3 m, as the division drops the rest: 100 m gives 33, and 2 m gives
    // 0.
    bonusCoins = climbedDistance / 3;
    label->text = "+ " + std::to_string(bonusCoins) + " $";
    // The menu opens again after a trip to the title or the settings without
    // a new run; the bonus of one result goes into the wallet only once.
    if (climbedDistance.handovers() == bonusPaidForHandover) return;
    // Marked even when the bonus is 0, so that result is settled too.
    bonusPaidForHandover = climbedDistance.handovers();
    // With 50 coins banked and a climb of 100 m, the store receives 83. The sum stops at the int
    // limits instead of wrapping round.
    if (bonusCoins > 0) store().setInt(ProfileKeys::Coins, saturatingAdd(totalCoinInt, bonusCoins));
}

// ---- height markers ------------------------------------------------------------------

void Korvo_UI_Manager::placeMarker(engine::Label& text, const engine::Ref<engine::Entity>& marker, int height) {
    // The height in metres is used directly as the world's y. The text is written even when the
    // marker entity is not set.
    if (engine::Entity* e = marker.get()) e->setPosition({kMarkerX, static_cast<float>(height), kMarkerZ});
    text.text = metres(height);
}

void Korvo_UI_Manager::HighestReachTracker() {
    engine::Label* label = highestReachTracker.get();
    if (!label || highestReach < kLowestMarker) return;
    placeMarker(*label, highestReachTrackerObject, highestReach);
}

void Korvo_UI_Manager::HighestReachTodayTracker() {
    engine::Label* label = highestReachTodayTracker.get();
    const int today = GameManager::highScore;
    // A best since launch that equals the stored best would put a second marker on the same spot.
    if (!label || today < kLowestMarker || today == highestReach) return;
    placeMarker(*label, highestReachTodayTrackerObject, today);
}

void Korvo_UI_Manager::LastReachTracker() {
    engine::Label* label = lastReachTracker.get();
    const int last = GameManager::lastScore;
    // Checked against both earlier heights: with a best of 120, 80 since launch and a last run of
    // 80, markers go to 120 and 80 and this one is left alone.
    if (!label || last < kLowestMarker || last == highestReach || last == GameManager::highScore) return;
    placeMarker(*label, lastReachTrackerObject, last);
}

// EnableOnControlScheme compares its code with this value on every tick.
void Korvo_UI_Manager::ControlSchemeSet() { controlScheme = storedInt(store(), ProfileKeys::ControlScheme, 1); }

// ---- shared values -------------------------------------------------------------------

void Korvo_UI_Manager::NewCoinUpdater(int coin) { newCoins = coin; }

// climbedDistance is a RunResultValue, not a plain int: BonusCoinUpdater tells results apart by
// its handovers() count, not by the height.
void Korvo_UI_Manager::NewScoreUpdater(int score) { climbedDistance = score; }

void Korvo_UI_Manager::resetProcessState() {
    climbedDistance.reset();
    newCoins = 0;
    masterVolume = musicVolume = soundVolume = 0;
    controlScheme = 0;
    abTest = 0;
    // Has to go back together with climbedDistance: a paid mark left from an earlier game could
    // match a new result's count, and that bonus would not be banked.
    bonusPaidForHandover = 0;
}

}  // namespace Korvo::UI
