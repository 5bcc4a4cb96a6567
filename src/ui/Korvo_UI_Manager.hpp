#pragma once
// The HUD's keeper and the holder of the process-wide current settings.
//
// It shows the banked coins, the last run's height with the coin bonus it
// earned, and the stored best height, and puts three height markers into the
// world: best ever, best since launch, last run. Every frame it mirrors the
// banked wallet into the game manager's coin total, which the shop and the
// pause menu read. Every label and marker is optional; a scene places only
// the ones it shows.
//
// The same class carries the one-shot sound operation that every sound of
// the game goes through.
#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"
#include "ui/RunResultValue.hpp"

namespace engine {
class Entity;
class Label;
class PreferencesStore;
class Scene;
}  // namespace engine

namespace Korvo::UI {

class Korvo_UI_Manager : public engine::Component {
public:
    // ---- process-wide current settings and the last run's result ------------
    // Height and coins of the last run, handed over by the game manager.
    static inline RunResultValue climbedDistance;
    static inline int newCoins = 0;
    // Loaded on create (0 when absent), written by the settings screen.
    static inline float masterVolume = 0;
    static inline float musicVolume = 0;
    static inline float soundVolume = 0;
    static inline int controlScheme = 0;  // loaded on start (1 when absent)
    static inline int abTest = 0;         // block-tilt option, 0 or 1

    // ---- this component ------------------------------------------------------
    int totalCoinInt = 0;  // copy of the banked "Coins"
    int highestReach = 0;  // stored best height, read once on create
    int bonusCoins = 0;    // bonus last computed from climbedDistance

    engine::Ref<engine::Label> coinCount;
    engine::Ref<engine::Label> climbedCount;
    engine::Ref<engine::Label> highestReachCount;
    engine::Ref<engine::Label> bonusCoinCount;
    engine::Ref<engine::Label> highestReachTracker;
    engine::Ref<engine::Label> highestReachTodayTracker;
    engine::Ref<engine::Label> lastReachTracker;
    engine::Ref<engine::Entity> highestReachTrackerObject;
    engine::Ref<engine::Entity> highestReachTodayTrackerObject;
    engine::Ref<engine::Entity> lastReachTrackerObject;

    // Scenes the menu buttons load, and the feedback form's address (scene data).
    std::string shopScene, dailyChallenge, settingsScene, playGame, mainMenu;
    std::string formLink;

    static void fields(engine::Fields<Korvo_UI_Manager>& f);

    // ---- scene buttons ---------------------------------------------------------
    // Each loads the scene its field names; a name the game does not know loads nothing.
    void LoadShopScene();
    void LoadDailyChallengeScene();
    void LoadSettingsScene();
    void LoadPlayGameScene();
    // The back click on the clip player, then the title screen.
    void BackButton();
    void ShopClickSound() {}
    // Opens formLink in the device's browser.
    void ReviewForm();

    // Plays the sound event at `path` once, on the scene's sound system. A
    // failure, such as a path that names no event, only means no sound: it
    // is swallowed without a message.
    static void EventSound(const engine::Scene& scene, const std::string& path);

    // Label updates, each skipped when its label is not placed.
    void CoinUpdater();
    void ClimbedDistanceUpdater();
    void HighestReachUpdater();
    // Shows the last run's coin bonus and banks it once per handed-over result.
    void BonusCoinUpdater();
    // The three markers; each stays where the scene put it when its height
    // is below 3 m or already shown by a marker before it.
    void HighestReachTracker();
    void HighestReachTodayTracker();
    void LastReachTracker();
    void ControlSchemeSet();

    static void NewCoinUpdater(int coin);
    static void NewScoreUpdater(int score);

    // Puts the shared values back to their state at process start, for
    // programs that run several games in one process (tests, benchmarks).
    static void resetProcessState();

    void onCreate() override;
    void onStart() override;
    void onTick(float dt) override;
    // The scene of build index 1 starts at the normal pace of time.
    void onSceneLoaded(const std::string& sceneName) override;

private:
    void loadNamed(const std::string& name, const char* button);
    engine::PreferencesStore& store() const;
    static void placeMarker(engine::Label& text, const engine::Ref<engine::Entity>& marker, int height);

    // The hand-over whose bonus is already banked; the result present at
    // process start has none to pay.
    static inline std::uint64_t bonusPaidForHandover = 0;
};

}  // namespace Korvo::UI
