// The way between scenes and between the menu and the run: the title's play
// button, the main level's menu state and its start, the menu camera's
// stops and their panels, the objective list, the last run's account, the
// scene buttons, the fade, the aspect ratio, the sliding panel and the
// decoration removed at random.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "objectives/CoinCollection.hpp"
#include "objectives/Objective.hpp"
#include "objectives/Rock_Objective.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "player/Camera2DFollow.hpp"
#include "support/SoundLog.hpp"
#include "support/TestGame.hpp"
#include "ui/CameraMove.hpp"
#include "ui/DieOnLoad.hpp"
#include "ui/Fading.hpp"
#include "ui/ForceAspectRatio.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Scene_Manager.hpp"
#include "ui/MenuManager.hpp"
#include "ui/MoveCameraButton.hpp"
#include "ui/PauseMenuMove.hpp"
#include "ui/StartGameButton.hpp"
#include "ui/TitlePlay.hpp"
#include "world/riseUp.hpp"

using Korvo::GameManager;
using namespace Korvo::UI;
using quimbly::test::SoundLog;
using quimbly::test::TestGame;

namespace {

// The sound event that the menu buttons are expected to start; the sound logs below count it.
const char* const kPickaxe = "event:/General SFX/UI_Pickaxe_Up";

// Joins entity texts with commas into one scene. A single string may hold several entities, as
// kLevel does, as long as they are separated by commas inside it.
std::string sceneOf(const std::vector<std::string>& entities) {
    std::string list;
    for (const std::string& e : entities) list += (list.empty() ? "" : ",") + e;
    return R"({ "entities": [)" + list + "] }";
}
// The tagged manager entity with the objective components on it. The title, level and objective
// tests load it beside their own entities.
const std::string kManager = R"({ "name": "GameManager", "tag": "GameManager", "components": [
    { "type": "GameManager" }, { "type": "AnalyticsEventTracker" }, { "type": "Objective" },
    { "type": "CoinCollection" }, { "type": "HeightObjective" }, { "type": "Rock_Objective" } ] })";
// Empty scenes to arrive in: a test reads only the active scene's name after a change, so nothing
// in them can disturb the result.
const std::vector<std::pair<std::string, std::string>> kScenes = {
    {"scenes/MainLevel", R"({ "name": "MainLevel", "entities": [] })"},
    {"scenes/Tutorial", R"({ "name": "Tutorial", "entities": [] })"},
    {"scenes/TitleScreen", R"({ "name": "TitleScreen", "entities": [] })"},
    {"scenes/Shop", R"({ "name": "Shop", "entities": [] })"},
};

// Offers a game with small scenes written in the test. The manager state, the scene memory and the
// remembered level are static and would outlive a test, so they are cleared both before and after
// each one.
class MenuFlow : public ::testing::Test {
protected:
    MenuFlow() { reset(); }
    ~MenuFlow() override { reset(); }
    static void reset() {
        GameManager::resetProcessState();
        Korvo_UI_Manager::resetProcessState();
        Korvo_UI_Scene_Manager::instance = nullptr;
        Korvo_UI_Scene_Manager::lastLevel.clear();
    }
    // Passing a shorter file list takes scenes away, which is how a missing tutorial is played.
    void load(const std::vector<std::string>& entities,
              std::vector<std::pair<std::string, std::string>> files = kScenes) {
        t.loadInline(sceneOf(entities), files);
    }
    TestGame t;
};

// ---- the title screen ------------------------------------------------------------------------

TEST_F(MenuFlow, TheFirstPlayGoesToTheTutorialAndMarksTheProfileTheNextStartsARunAtOnce) {
    const std::string title = R"({ "name": "Play", "components": [ { "type": "Button" }, { "type": "TitlePlay" } ] })";
    load({kManager, title});
    t.frames(1);
    // Called directly on the component, while the second half goes through the button; so both the
    // action and its wiring are covered.
    t.component<TitlePlay>("Play").TaskOnClick();
    t.frames(1);
    EXPECT_EQ(t.scene().activeSceneName(), "Tutorial");
    EXPECT_EQ(t.store().getInt("HasPlayed"), 1);
    // The tutorial is not a run, so the flag that skips the menu must still be down here.
    EXPECT_FALSE(GameManager::startNextGameInstantly);

    // The same game and store are used again, so HasPlayed is already 1 and the second play takes
    // the other way.
    load({kManager, title});
    t.frames(1);
    t.component<engine::Button>("Play").invokeClick();  // the button is wired at start
    t.frames(1);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
    EXPECT_TRUE(GameManager::startNextGameInstantly);
}

TEST_F(MenuFlow, WithoutATutorialSceneTheFirstPlayStartsARun) {
    const std::string title = R"({ "name": "Play", "components": [ { "type": "TitlePlay" } ] })";
    // Only the main level is on offer. The profile is still marked as played, although the
    // tutorial never ran.
    load({kManager, title}, {kScenes[0]});
    t.frames(1);
    t.component<TitlePlay>("Play").TaskOnClick();
    t.frames(1);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
    EXPECT_TRUE(GameManager::startNextGameInstantly);
    EXPECT_EQ(t.store().getInt("HasPlayed"), 1);
}

// ---- the main level's menu state and the start of a run --------------------------------------

const std::string kLevel = R"(
  { "name": "Player", "tag": "Player", "position": [3, 4] },
  { "name": "LevelManager", "tag": "LevelManager" },
  { "name": "Lava", "tag": "lava", "position": [0, -10], "components": [ { "type": "riseUp" } ] },
  { "name": "CameraOrigin", "position": [0, 8, -20] },
  { "name": "ShopPosition", "position": [12, 8, -20], "rotation": [0, 20, 0] },
  { "name": "GemPosition", "position": [-12, 8, -20] },
  { "name": "MainCamera", "tag": "MainCamera", "position": [0, 8, -20], "components": [
      { "type": "Camera" }, { "type": "Camera2DFollow" },
      { "type": "MoveCameraButton", "playButton": "@Start", "logo": "@Logo" } ] },
  { "name": "ShopPanel", "tag": "ShopUI", "active": false },
  { "name": "Turntable", "active": false },
  { "name": "GemPanel", "active": false },
  { "name": "HomeButton", "components": [ { "type": "Animator" }, { "type": "CameraMove",
      "MainCamera": "@MainCamera", "TargetPosition": "@CameraOrigin", "CameraOrigin": "@CameraOrigin",
      "otherButtons": ["@ShopButton", "@GemButton"], "ShopUI": "@ShopPanel", "turntable": "@Turntable",
      "GemUI": "@GemPanel" } ] },
  { "name": "ShopButton", "components": [ { "type": "Animator" }, { "type": "CameraMove",
      "MainCamera": "@MainCamera", "TargetPosition": "@ShopPosition", "CameraOrigin": "@CameraOrigin",
      "otherButtons": ["@HomeButton", "@GemButton"], "ShopUI": "@ShopPanel", "turntable": "@Turntable",
      "GemUI": "@GemPanel" } ] },
  { "name": "GemButton", "components": [ { "type": "Animator" }, { "type": "CameraMove",
      "MainCamera": "@MainCamera", "TargetPosition": "@GemPosition", "CameraOrigin": "@CameraOrigin",
      "otherButtons": ["@HomeButton", "@ShopButton"], "ShopUI": "@ShopPanel", "turntable": "@Turntable",
      "GemUI": "@GemPanel" } ] },
  { "name": "Menu" }, { "name": "Logo" }, { "name": "Info" }, { "name": "Hud" }, { "name": "PauseButton" },
  { "name": "Start", "components": [ { "type": "Button" }, { "type": "StartGameButton",
      "CameraLocations": ["@HomeButton", "@ShopButton", "@GemButton"], "menuUI": "@Menu", "logo": "@Logo",
      "InfoPanel": "@Info", "runUI": ["@Hud", "@PauseButton"] } ] },
  { "name": "AudioManager", "tag": "AudioManager", "components": [ { "type": "AudioManagerMusic" } ] },
  { "name": "MusicSceneStart", "components": [ { "type": "AudioManagerMusic_SceneStartHelper" } ] })";

// Plays the main level's menu on a small level. Call loadLevel() first and SetUpRefs() next: the
// pointers belong to the scene just loaded, and start() must not be used before they are set.
class MainLevelMenu : public MenuFlow {
protected:
    void loadLevel() {
        load({kManager, kLevel});
        t.frames(1);
    }
    StartGameButton& start() { return *start_; }
    // The start button hides itself once the run has begun.
    void SetUpRefs() {
        // Looks through the scene's roots while the button is still there and keeps the pointer,
        // so that the tests can go on reading its fields after it has been switched off.
        for (engine::Entity* e : t.scene().roots())
            if (e->name() == "Start") start_ = e->get<StartGameButton>();
        // A failed assertion leaves this helper here, before the next line would use the null
        // pointer.
        ASSERT_NE(start_, nullptr);
        // The scene data does not wire the player, so a pointer here shows that the start button
        // found it by itself.
        player_ = start_->Player.get();
    }
    StartGameButton* start_ = nullptr;
    engine::Entity* player_ = nullptr;
};

TEST_F(MainLevelMenu, TheLevelOpensHeldStillAndTheStartButtonBeginsTheRun) {
    // Created before the level loads, so that it also catches what the music does during the load.
    // The music has to be asked for, since gameOn is one of its parameters.
    SoundLog sounds(t, {kPickaxe}, SoundLog::Music::With);
    // Coins left from an earlier run; the zero checked at the end must come from starting the new
    // one.
    GameManager::coins = 12;
    loadLevel();
    SetUpRefs();
    ASSERT_NE(player_, nullptr);
    // The menu state: the player and the level manager are switched off as entities, while the
    // lava and the camera only have their moving components disabled and so remain in the scene.
    EXPECT_FALSE(player_->activeSelf());
    EXPECT_FALSE(start_->LevelManager->activeSelf());
    EXPECT_FALSE(t.component<riseUp>("Lava").enabled());
    EXPECT_FALSE(t.component<Camera2DFollow>("MainCamera").enabled());
    EXPECT_EQ(sounds.musicParameter("gameOn"), 0);
    for (const auto& part : start_->runUI) EXPECT_FALSE(part->activeSelf()) << part->name() << " over the menu";

    t.component<engine::Button>("Start").invokeClick();
    t.frames(1);
    for (const auto& part : start_->runUI) EXPECT_TRUE(part->activeSelf()) << part->name() << " in the run";
    EXPECT_TRUE(player_->activeSelf());
    // The scene places the player at (3, 4), so the start has to move it to the middle, just above
    // the ground line.
    EXPECT_NEAR(player_->position().x, 0, 1e-5);
    EXPECT_NEAR(player_->position().y, 0.03f, 1e-5);
    EXPECT_TRUE(start_->LevelManager->activeSelf());
    EXPECT_TRUE(t.component<riseUp>("Lava").enabled());
    const engine::Entity& camera = t.entity("MainCamera");
    // The camera changes hands: following the player goes on and the menu's own camera component
    // goes off, so that the two do not both steer it.
    EXPECT_TRUE(camera.get<Camera2DFollow>()->enabled());
    EXPECT_FALSE(camera.get<MoveCameraButton>()->enabled());
    EXPECT_FALSE(start_->menuUI->activeSelf());
    EXPECT_FALSE(start_->logo->activeSelf());
    EXPECT_FALSE(start_->InfoPanel->activeSelf());
    EXPECT_FALSE(start_->entity().activeSelf());
    for (const auto& stop : start_->CameraLocations) EXPECT_FALSE(stop->activeSelf()) << stop->name();
    EXPECT_EQ(GameManager::coins, 0);
    EXPECT_EQ(sounds.musicParameter("gameOn"), 1);
    // Exactly one start of the sound for one click.
    EXPECT_EQ(sounds.started(kPickaxe), 1);
    EXPECT_EQ(t.haptics().played().back(), engine::HapticKind::HeavyImpact);
}

TEST_F(MainLevelMenu, ARestartArrivesWithTheRunStartedInTheFirstFrameAndTheFlagCleared) {
    SoundLog sounds(t, {kPickaxe}, SoundLog::Music::With);
    // Raised before the load, as a restart does. No button is clicked in this test; the single
    // frame in loadLevel() must be enough to begin the run.
    GameManager::startNextGameInstantly = true;
    loadLevel();
    SetUpRefs();
    EXPECT_TRUE(player_->activeSelf());
    EXPECT_TRUE(t.component<riseUp>("Lava").enabled());
    for (const auto& part : start_->runUI) EXPECT_TRUE(part->activeSelf()) << part->name();
    // Cleared once used, or the next load of the level would skip its menu as well.
    EXPECT_FALSE(GameManager::startNextGameInstantly);
    EXPECT_EQ(sounds.musicParameter("gameOn"), 1);
}

TEST_F(MainLevelMenu, EachCameraButtonShowsItsStopsPanelAndTheCurrentStopIsSilent) {
    SoundLog sounds(t, {kPickaxe});
    loadLevel();
    SetUpRefs();
    auto& home = t.component<CameraMove>("HomeButton");
    auto& shop = t.component<CameraMove>("ShopButton");
    auto& gem = t.component<CameraMove>("GemButton");
    // The panels start inactive, so they are reached through the button's own references and kept
    // for the whole test.
    engine::Entity& shopPanel = *home.ShopUI;
    engine::Entity& turntable = *home.turntable;
    engine::Entity& gemPanel = *home.GemUI;

    // The camera starts at the home stop, so this press must do nothing: no sound and no
    // vibration.
    home.UserClickedCameraResetButton();  // already there
    EXPECT_EQ(sounds.started(kPickaxe), 0);
    EXPECT_TRUE(t.haptics().played().empty());

    struct Case {
        CameraMove* button;
        bool shop, turntable, gem, playAndLogo;
    };
    // The stops are pressed in this order, and home comes last because pressing it first would be
    // a press on the current stop. Going from the shop to the gems also checks that the old panel
    // closes, and home must bring the play button and the logo back.
    const Case cases[] = {
        {&shop, true, true, false, false},
        {&gem, false, false, true, false},
        {&home, false, false, false, true},
    };
    // Counts the presses that change the stop; the sound must have started just as often.
    int presses = 0;
    for (const Case& c : cases) {
        c.button->UserClickedCameraResetButton();
        ++presses;
        t.frames(1);
        const std::string what = c.button->entity().name();
        EXPECT_EQ(shopPanel.activeSelf(), c.shop) << what;
        EXPECT_EQ(turntable.activeSelf(), c.turntable) << what;
        EXPECT_EQ(gemPanel.activeSelf(), c.gem) << what;
        EXPECT_EQ(start_->entity().activeSelf(), c.playAndLogo) << what;
        EXPECT_EQ(start_->logo->activeSelf(), c.playAndLogo) << what;
        EXPECT_TRUE(c.button->camera_move_enabled) << what;
        // Only the button pressed last may be moving the camera, since two active ones would pull
        // it towards different stops.
        for (const Case& other : cases) {
            if (other.button != c.button) {
                EXPECT_FALSE(other.button->camera_move_enabled) << what;
            }
        }
        EXPECT_TRUE(c.button->entity().get<engine::Animator>()->getBool("selected")) << what;
        EXPECT_EQ(sounds.started(kPickaxe), presses) << what;
        // A second press on the stop now chosen leaves the sound count as it was.
        c.button->UserClickedCameraResetButton();  // again: nothing
        EXPECT_EQ(sounds.started(kPickaxe), presses) << what;
    }
}

TEST_F(MainLevelMenu, TheCameraGlidesToTheChosenStop) {
    loadLevel();
    t.component<CameraMove>("ShopButton").UserClickedCameraResetButton();
    const engine::Entity& camera = t.entity("MainCamera");
    // The distance at the start: the camera stands at x = 0 and the shop stop at x = 12.
    float lastGap = 12;
    for (int i = 0; i < 5; ++i) {
        t.frames(1);
        const float gap = 12 - camera.position().x;
        // The gap must shrink in each frame and stay above zero, so the camera neither jumps to
        // the stop nor overshoots it.
        EXPECT_LT(gap, lastGap);
        EXPECT_GT(gap, 0);
        lastGap = gap;
    }
    t.seconds(5);
    EXPECT_NEAR(camera.position().x, 12, 0.01f);
    // The shop stop is turned by 20 degrees, so the camera has to take over the rotation along
    // with the position.
    EXPECT_NEAR(camera.eulerAngles().y, 20, 0.05f);
}

// ---- the objective list and the last run ---------------------------------------------------------

std::string row(int n) {
    // The prefix shared by the row's five parts, such as Objective_2_Name. The labels begin as
    // "old", so a row that was never written can be told apart, and the two completion marks begin
    // hidden.
    const std::string s = "Objective_" + std::to_string(n);
    return R"("children": [)"
           R"({ "name": ")" + s + R"(_Name", "components": [ { "type": "Label", "text": "old" } ] },)"
           R"({ "name": ")" + s + R"(_Desc", "components": [ { "type": "Label", "text": "old" } ] },)"
           R"({ "name": ")" + s + R"(_Reward", "components": [ { "type": "Label", "text": "old" } ] },)"
           R"({ "name": ")" + s + R"(_Complete", "active": false },)"
           R"({ "name": ")" + s + R"(_Completed", "active": false } ])";
}

TEST_F(MenuFlow, TheObjectiveListShowsUpToThreeRowsAndNoObjectivesWhenEmpty) {
    // Two texts grow side by side: the menu component's references and the entities they point to.
    // A reference such as "@List/Row2/Objective_2_Desc" must match the path that the second loop
    // line and row() create.
    std::string fields = R"("NoObjectives": "@List/None")";
    std::string children = R"({ "name": "None", "components": [ { "type": "Label" } ] })";
    for (int n = 1; n <= 3; ++n) {
        const std::string s = "Objective_" + std::to_string(n);
        for (const char* part : {"_Name", "_Desc", "_Reward", "_Complete", "_Completed"})
            fields += R"(, ")" + s + part + R"(": "@List/Row)" + std::to_string(n) + "/" + s + part + R"(")";
        children += R"(, { "name": "Row)" + std::to_string(n) + R"(", )" + row(n) + " }";
    }
    // The manager's board holds only what the test puts there: a full board would refill.
    const std::string list = R"({ "name": "List", "components": [ { "type": "MenuManager", )" + fields +
                             R"( } ], "children": [ )" + children + " ] }";
    load({kManager, list});
    t.frames(1);
    engine::Entity& holder = t.entity("GameManager");
    auto& menu = t.component<MenuManager>("List");
    // Several objective components sit on the manager, so the one that holds the shared list is
    // asked for instead of taking the first that turns up.
    Objective& board = *Objective::boardHolder(holder);
    // Reads a label through the menu's reference to its entity.
    auto text = [&](const engine::Ref<engine::Entity>& e) { return e->get<engine::Label>()->text; };

    board.ActiveObjectives.clear();
    board.setEnabled(false);  // hold the board still
    t.frames(1);
    EXPECT_EQ(menu.listSize, 0);
    EXPECT_TRUE(menu.NoObjectives->activeSelf());

    // A target of 25 coins and an award of 10, as the two texts below show. The returned objective
    // is kept to see it complete later.
    Objective& coins = holder.get<CoinCollection>()->CreateCoinObjective(25, 10);
    t.frames(1);
    EXPECT_EQ(menu.listSize, 1);
    EXPECT_FALSE(menu.NoObjectives->activeSelf());
    EXPECT_EQ(text(menu.Objective_1_Name), "Coin Collecting");
    EXPECT_EQ(text(menu.Objective_1_Desc), "Collect 25 coins in a single run.");
    EXPECT_EQ(text(menu.Objective_1_Reward), "Coin Award: \n10");
    EXPECT_FALSE(menu.Objective_1_Completed->activeSelf());
    // Only one objective exists, so the third row must not have been touched.
    EXPECT_EQ(text(menu.Objective_3_Name), "old");

    holder.get<Rock_Objective>()->Create_Rock_Objective(50, 10);
    t.frames(1);
    EXPECT_EQ(menu.listSize, 2);
    EXPECT_EQ(text(menu.Objective_2_Name), "Mining Away");
    EXPECT_EQ(text(menu.Objective_3_Name), "old") << "a row beyond the board keeps what it showed";

    holder.get<Rock_Objective>()->Create_Rock_Objective(75, 20);
    // Exactly the target, which is enough to complete the quest.
    GameManager::coins = 25;  // the coin quest completes
    t.frames(1);
    // The completed quest is still counted and keeps its first row; the row changes its text and
    // shows its marks instead of moving the others up.
    EXPECT_EQ(menu.listSize, 3);
    EXPECT_EQ(text(menu.Objective_3_Desc), "Break 75 rocks in a single run.");
    EXPECT_FALSE(coins.Active);
    EXPECT_EQ(text(menu.Objective_1_Desc), "Objective Complete!");
    EXPECT_TRUE(menu.Objective_1_Complete->activeSelf());
    EXPECT_TRUE(menu.Objective_1_Completed->activeSelf());
    // The second quest is unfinished, so completion has to be shown for each row by itself.
    EXPECT_FALSE(menu.Objective_2_Completed->activeSelf());
}

TEST_F(MenuFlow, TheMenuShowsTheLastRunsHeightTheBestAndItsCoinsGrouped) {
    // Nothing is wired to the menu component here. The three labels are found by their tags, so
    // the tags must keep this exact spelling.
    load({R"({ "name": "Menu", "components": [ { "type": "Korvo_UI_MainMenu" } ] })",
          R"({ "name": "Climbed", "tag": "climed", "components": [ { "type": "Label" } ] })",
          R"({ "name": "Best", "tag": "highScore", "components": [ { "type": "Label" } ] })",
          R"({ "name": "Coins", "tag": "coinsText", "components": [ { "type": "Label" } ] })"});
    // The height and the coins come from the last run's static values, the best height from the
    // stored profile.
    GameManager::lastScore = 1234;
    GameManager::lastCoins = 56789;
    t.store().setInt("HighestReach", 2500);
    t.frames(1);
    EXPECT_EQ(t.component<engine::Label>("Climbed").text, "1,234 M");
    EXPECT_EQ(t.component<engine::Label>("Best").text, "Best: 2,500 M");
    EXPECT_EQ(t.component<engine::Label>("Coins").text, "+<sprite=0>56,789");
}

// ---- scene buttons and the last-level memory ------------------------------------------------------

TEST_F(MenuFlow, TheSceneButtonsLoadTheirScenesAndAnUnknownNameStaysPut) {
    t.useAudio();
    // The settings scene is a name that the game has no file for, which makes it the failing case.
    const std::string manager = R"({ "name": "Ui", "components": [ { "type": "Korvo_UI_Manager",
        "shopScene": "Shop", "settingsScene": "NoSuchScene", "formLink": "https://example.org/form" } ] })";
    load({manager});
    t.frames(1);
    auto& ui = t.component<Korvo_UI_Manager>("Ui");
    ui.LoadSettingsScene();
    t.frames(1);
    // The failed change leaves the test's own scene active, and the log names the scene that was
    // asked for.
    EXPECT_EQ(t.scene().activeSceneName(), "Inline");
    EXPECT_TRUE(t.log().contains("NoSuchScene"));
    ui.ReviewForm();
    ASSERT_EQ(t.browser().opened().size(), 1u);
    EXPECT_EQ(t.browser().opened()[0], "https://example.org/form");
    ui.LoadShopScene();
    t.frames(1);
    EXPECT_EQ(t.scene().activeSceneName(), "Shop");

    // The shop scene has replaced the one with the component, so it must be loaded again before
    // the back button can be tried.
    load({manager});
    t.frames(1);
    t.component<Korvo_UI_Manager>("Ui").BackButton();
    t.frames(1);
    EXPECT_EQ(t.scene().activeSceneName(), "TitleScreen");
}

TEST_F(MenuFlow, TheLastLevelMemoryIsOneAndGoesBackToAKnownLevelOnly) {
    const std::string memory = R"({ "name": "Memory", "components": [ { "type": "Korvo_UI_Scene_Manager" } ] })";
    load({memory});
    t.frames(1);
    // With an empty memory the call must change nothing, so the active scene is still the test's
    // own.
    Korvo_UI_Scene_Manager::changeToPreviousLvl();  // nothing remembered
    t.frames(1);
    EXPECT_EQ(t.scene().activeSceneName(), "Inline");
    Korvo_UI_Scene_Manager::setLastLevel("Tutorial");
    EXPECT_EQ(Korvo_UI_Scene_Manager::getLastLevel(), "Tutorial");
    Korvo_UI_Scene_Manager::changeToPreviousLvl();
    t.frames(1);
    EXPECT_EQ(t.scene().activeSceneName(), "Tutorial");
    // The memory came along; a second one in a loaded scene removes itself.
    const Korvo_UI_Scene_Manager* first = Korvo_UI_Scene_Manager::instance.get();
    // Brings a second memory into the game while the first is still alive. The static instance
    // must go on pointing to the first, and the search for components must find just one.
    load({memory});
    t.frames(1);
    EXPECT_EQ(Korvo_UI_Scene_Manager::instance.get(), first);
    EXPECT_EQ(t.scene().findObjectsOfType<Korvo_UI_Scene_Manager>().size(), 1u);
}

// ---- the fade, the aspect ratio, the slide, the chance ---------------------------------------------

TEST_F(MenuFlow, TheFadeClearsInRealTimeAndBeginFadeTurnsItBack) {
    load({R"({ "name": "Cam", "components": [ { "type": "Fading" } ] })"});
    auto& fade = t.component<Fading>("Cam");
    // With the time scale at zero the game clock adds nothing, so the fade can only pass if it
    // uses real time.
    t.time().timeScale = 0;  // paused: the fade goes on
    // How long to wait and the opacity expected after it.
    struct Step {
        float seconds;
        float alpha;
    };
    // 0.8 a second, from opaque.
    for (const Step& s : {Step{0.5f, 0.6f}, Step{0.5f, 0.2f}, Step{1.0f, 0.0f}}) {
        // Turns seconds into frames at 60 a second, rounded to the nearest: 0.5 gives 30. The
        // opacity goes 1 - 0.4 = 0.6, then 0.2, and the last second would reach -0.6 if it were
        // not held at 0.
        t.frames(static_cast<int>(s.seconds * 60 + 0.5f));
        EXPECT_NEAR(fade.alpha, s.alpha, 0.02f);
    }
    // The return value is the fade's rate, and the argument 1 turns its direction towards opaque.
    EXPECT_FLOAT_EQ(fade.BeginFade(1), 0.8f);
    t.frames(30);
    EXPECT_NEAR(fade.alpha, 0.4f, 0.02f);
    // Another second would bring 0.4 to 1.2, so the upper end has to be held too.
    t.frames(60);
    EXPECT_FLOAT_EQ(fade.alpha, 1.0f) << "clamped";
}

TEST_F(MenuFlow, TheViewportKeepsTheRatioWithBarsWhereTheScreenIsWider) {
    // A screen size, the wanted ratio as two numbers, and the viewport as fractions of the screen.
    struct Case {
        float w, h, xr, yr;
        engine::Rect want;
    };
    // The smaller fraction is one ratio divided by the other, and the rest is split evenly into
    // two bars. For 800 x 600 at 16:9, 1.3333 / 1.7778 = 0.75 of the height remains and each bar
    // takes 0.125. For 1920 x 1080 at 9:16, 0.5625 / 1.7778 = 0.316406 of the width remains. A
    // screen of zero size gets the full viewport.
    const Case cases[] = {
        {800, 600, 16, 9, {0, 0.125f, 1, 0.75f}},          // 4:3 under 16:9: bars above and below
        {1080, 1920, 9, 16, {0, 0, 1, 1}},                 // the phone itself
        {1920, 1080, 9, 16, {0.341797f, 0, 0.316406f, 1}},  // a wide desktop: bars left and right
        {0, 0, 9, 16, {0, 0, 1, 1}},                        // no screen yet
    };
    for (const Case& c : cases) {
        const engine::Rect r = ForceAspectRatio::viewportFor(c.w, c.h, c.xr, c.yr);
        EXPECT_NEAR(r.x, c.want.x, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(r.y, c.want.y, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(r.w, c.want.w, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(r.h, c.want.h, 1e-4) << c.w << "x" << c.h;
    }
    // Set before the load because the camera's viewport is checked without running a frame. The
    // scene gives no ratio, and the 0.75 expected is what 16:9 yields on this screen.
    t.inputState().setScreenSize(800, 600);
    load({R"({ "name": "Cam", "components": [ { "type": "Camera" }, { "type": "ForceAspectRatio" } ] })"});
    EXPECT_NEAR(t.component<engine::Camera>("Cam").rect().h, 0.75f, 1e-4);
}

TEST_F(MenuFlow, ASlidingPanelGlidesToItsHolderAndStops) {
    load({R"({ "name": "Holder", "position": [0, 0], "components": [ { "type": "PauseMenuMove",
              "target": "@Panel", "triggerMovement": true } ] })",
          R"({ "name": "Panel", "position": [0, 10] })"});
    t.frames(1);
    // The component sits on the holder and moves its target there: 10 less 6 percent is 9.4 after
    // one frame.
    EXPECT_NEAR(t.entity("Panel").position().y, 9.4f, 1e-4) << "6 percent of the way in a frame";
    // Each step covers only a share of the gap left, so the panel comes ever closer without an
    // exact arrival. Hence the small tolerance, and the check that the component ends the movement
    // by itself.
    t.frames(400);
    EXPECT_NEAR(t.entity("Panel").position().y, 0, 0.001f);
    EXPECT_FALSE(t.component<PauseMenuMove>("Holder").triggerMovement);
}

TEST_F(MenuFlow, DecorationStaysOrGoesByItsChances) {
    struct Case {
        int live, die;
        bool stays;
    };
    // Chances of 1 to 0 and 0 to 1 leave nothing to luck, so one load each is enough.
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, false}}) {
        load({R"({ "name": "Bush", "components": [ { "type": "DieOnLoad", "chanceToLive": )" +
              std::to_string(c.live) + R"(, "chanceToDie": )" + std::to_string(c.die) + " } ] }"});
        t.frames(1);
        EXPECT_EQ(t.scene().find("Bush") != nullptr, c.stays) << c.live << "/" << c.die;
    }
    // The default chances are random and need many loads. With one in four, 400 loads should keep
    // about 100, with a standard deviation near 8.7; the margin of 35 is about four of those,
    // which makes a failure by chance very unlikely.
    int stayed = 0;
    for (int i = 0; i < 400; ++i) {
        load({R"({ "name": "Bush", "components": [ { "type": "DieOnLoad" } ] })"});
        t.frames(1);
        // The comparison adds 1 when the bush is still there and 0 when it is gone.
        stayed += t.scene().find("Bush") != nullptr;
    }
    EXPECT_NEAR(stayed, 100, 35) << "one chance in four to stay";
}

}  // namespace

// The real scenes: the cameras ask for the portrait canvas the host already
// letterboxes, so they keep the whole of it (a 4:3 screen would still get
// its bars: see above); the tutorial's floor props come and go by load.
TEST(MenuFlowScenes, CamerasKeepTheWholePortraitCanvasAndTheFloorPropsVaryByLoad) {
    for (const char* name : {"TitleScreen", "MainLevel", "Tutorial"}) {
        // These tests use no fixture, so the static state is reset by hand before each game is
        // made.
        Korvo::GameManager::resetProcessState();
        TestGame t;
        t.loadDataScene(name);
        const engine::Entity* camera = t.scene().findWithTag("MainCamera");
        ASSERT_NE(camera, nullptr) << name;
        // Without the component the camera could have the full viewport anyway, and the checks
        // below would then prove nothing about it.
        ASSERT_NE(camera->get<ForceAspectRatio>(), nullptr) << name << ": no aspect ratio on the camera";
        const engine::Rect r = camera->get<engine::Camera>()->rect();
        EXPECT_EQ(r.x, 0) << name;
        EXPECT_EQ(r.y, 0) << name;
        EXPECT_FLOAT_EQ(r.w, 1) << name;
        EXPECT_FLOAT_EQ(r.h, 1) << name;
    }
    // Collects the different combinations of the four props; equal ones fall together in the set.
    std::set<std::vector<bool>> looks;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Korvo::GameManager::resetProcessState();
        engine::GameSettings settings;
        // The seed goes in before the game is built. Fixed seeds from 1 to 12 give different loads
        // while keeping the test repeatable.
        settings.seed = seed;
        TestGame t(settings);
        t.loadDataScene("Tutorial");
        t.frames(1);
        std::vector<bool> look;
        for (const char* prop : {"Pebbles", "Lantern", "Pickaxe", "Mushrooms"})
            look.push_back(t.scene().find(std::string("FloorProps/") + prop) != nullptr);
        looks.insert(look);
    }
    // At least three different looks among the twelve loads.
    EXPECT_GT(looks.size(), 2u) << "the floor looks the same from load to load";
    Korvo::GameManager::resetProcessState();
}

// The height markers are the run's: over the real main level's menu they
// would cross its panels, so they stay hidden there, already in place, and
// show with the run.
TEST(MenuFlowScenes, TheHeightMarkersWaitOutTheMenuAndShowInTheRun) {
    Korvo::GameManager::resetProcessState();
    Korvo_UI_Manager::resetProcessState();
    TestGame t;
    // High enough to earn a marker, since heights below 3 get none. The other two heights are zero
    // after the reset, so only the best marker is checked in the run.
    t.store().setInt("HighestReach", 8);
    t.loadDataScene("MainLevel", true);
    t.frames(2);
    // The component and its marker references are taken while the menu is up and used again after
    // the start, in the same loaded scene.
    const Korvo_UI_Manager& hud = t.component<Korvo_UI_Manager>("Canvas");
    const engine::Entity* markers[] = {hud.highestReachTrackerObject.get(), hud.highestReachTodayTrackerObject.get(),
                                       hud.lastReachTrackerObject.get()};
    for (const engine::Entity* marker : markers) {
        ASSERT_NE(marker, nullptr);
        EXPECT_FALSE(marker->activeInHierarchy()) << marker->name() << " over the menu";
    }
    const engine::Entity& best = *markers[0];
    // Hidden or not, the marker has to be at its height already, so that it is right as soon as
    // the run shows it.
    EXPECT_NEAR(best.position().y, 8, 1e-4) << "placed while hidden";
    t.component<engine::Button>("MenuCanvas/Start").invokeClick();
    t.frames(1);
    EXPECT_TRUE(best.activeInHierarchy()) << "the best height's marker in the run";
    EXPECT_EQ(hud.highestReachTracker->text, "8 M");
    Korvo::GameManager::resetProcessState();
    Korvo_UI_Manager::resetProcessState();
}
