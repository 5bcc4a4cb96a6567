/*
 * Builds a freshly loaded scene for each test, then gives short accessors for driving the screens
 * and reading back what they did. Construction clears the static game state, turns on audio, puts
 * the JSON scenes in a catalog and loads the run scene from it by name. The component accessors
 * look their entity up by name on every call, so they still work after a run ends and the scene is
 * loaded again, when a kept reference would belong to the old one.
 */
#pragma once
// A run scene for the pause menu and the continue screen: the character, the
// overlay, the screen's labels and images, the two signs and the music,
// under the names the screens load ("MainLevel", "Tutorial"), with a
// headless sound system that records every sound and parameter. The
// process-wide state is put back around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManagerMusic.hpp"
#include "core/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/render/Animator.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/UiComponents.hpp"
#include "player/PlayerController.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_InGame_Coin_Counter.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Pause.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"

namespace pausetest {

// Entity names double as lookup keys for the accessors and the tests, so a rename must be made in
// both places. A value starting with "@" points at another entity, and a slash steps down to a
// child, as in "@ContinueButton/Sheen".
inline const char* kRunScene = R"({ "name": "MainLevel", "entities": [
  { "name": "Audio", "tag": "AudioManager", "components": [ { "type": "AudioManagerMusic" } ] },
  { "name": "Player", "tag": "Player", "components": [ { "type": "PlayerController" } ] },
  { "name": "DeathCircle", "components": [ { "type": "Animator" } ] },
  { "name": "CoinCounter", "components": [
      { "type": "Label" }, { "type": "Korvo_UI_InGame_Coin_Counter", "displayType": "coinLevel" } ] },
  { "name": "Cost", "components": [ { "type": "Label" } ] },
  { "name": "ContinueButton", "components": [ { "type": "UiImage" } ],
    "children": [ { "name": "Sheen", "components": [ { "type": "UiImage" } ] } ] },
  { "name": "Timer", "components": [ { "type": "UiImage", "fillMethod": "radial" } ] },
  { "name": "Short", "components": [ { "type": "Label" } ] },
  { "name": "Purgatory", "tag": "Purgatory", "components": [
      { "type": "Animator" },
      { "type": "Korvo_UI_Purgatory", "player": "@Player", "Death_Circle": "@DeathCircle", "costText": "@Cost",
        "continueButton": "@ContinueButton", "continueGrey": "grey", "continueClickable": "gold", "continueSheen": "@ContinueButton/Sheen",
        "countdownTimer": "@Timer", "CoinCounter": "@CoinCounter", "coinsShortText": "@Short" } ] },
  { "name": "PauseMenu", "components": [ { "type": "Korvo_UI_Pause", "player": "@Player" } ] },
  { "name": "PauseSign", "tag": "PauseSign", "components": [ { "type": "Animator" } ] },
  { "name": "SettingSign", "tag": "SettingSign", "components": [ { "type": "Animator" } ] } ] })";

inline const char* kTutorialScene = R"({ "name": "Tutorial", "entities": [ { "name": "Lesson" } ] })";

class PauseFixture : public testing::Test {
protected:
    using DisplayType = Korvo::UI::Korvo_UI_InGame_Coin_Counter::DisplayType;

    // Members are built before this body runs, so the game object already exists when the statics
    // are cleared, but the run scene is not loaded yet.
    PauseFixture() {
        resetAll();
        t.useAudio();
        // Each name in the scene list has its own file entry under scenes/, so another scene needs
        // both.
        catalog = engine::DataCatalog::fromFiles(
            "pause-test", {{"scenes.json", R"({ "scenes": ["MainLevel", "Tutorial"] })"},
                           {"scenes/MainLevel.json", kRunScene},
                           {"scenes/Tutorial.json", kTutorialScene}});
        // The scene system gets a plain pointer while the fixture keeps ownership, and the source
        // must be set before the load by name.
        t.scene().setSource(catalog.get());
        t.scene().loadSceneNow("MainLevel");
        // The screens only read and revive the character; its own steps stay out of the way.
        controller().setEnabled(false);
        // The character is disabled before this frame, so its own update doesn't run even once.
        t.frames(1);
    }
    ~PauseFixture() override { resetAll(); }

    // Tests write statics such as GameManager::coins directly, and those would otherwise carry
    // over into the next test in the same process.
    static void resetAll() {
        Korvo::GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
    }

    Korvo::UI::Korvo_UI_Purgatory& purgatory() { return t.component<Korvo::UI::Korvo_UI_Purgatory>("Purgatory"); }
    Korvo::UI::Korvo_UI_Pause& pauseMenu() { return t.component<Korvo::UI::Korvo_UI_Pause>("PauseMenu"); }
    PlayerController& controller() { return t.component<PlayerController>("Player"); }
    engine::Animator& animator(const std::string& path) { return t.component<engine::Animator>(path); }
    DisplayType coinDisplay() {
        return t.component<Korvo::UI::Korvo_UI_InGame_Coin_Counter>("CoinCounter").displayType;
    }
    float musicPaused() {
        return t.component<Korvo::Audio::AudioManagerMusic>("Audio").allTracksEv.getParameter("isPaused");
    }
    // Counts exact path matches among start records over the whole recording, so the totals add up
    // across a test and do not restart between steps.
    int soundsStarted(const std::string& path) {
        int n = 0;
        for (const auto& r : t.useAudio().headlessBackend()->recorded())
            if (r.kind == engine::AudioRecord::Kind::Start && r.path == path) ++n;
        return n;
    }
    // Reads the saved wallet, not GameManager::coinsTotal; a missing key counts as 0.
    int storedCoins() { return t.store().getInt("Coins", 0); }
    float timeScale() { return t.time().timeScale; }

    // The catalog outlives the game that builds its scenes.
    std::unique_ptr<engine::DataCatalog> catalog;
    quimbly::test::TestGame t;
};

}  // namespace pausetest
