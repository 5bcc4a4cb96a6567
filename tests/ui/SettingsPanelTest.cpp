// The settings panel on the real main level: reached from the menu's gear
// and from the pause menu, its controls heard, stored and applied at once,
// read back after a restart, deaf while the settings gate is closed, and its
// tutorial button ending the run into the tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "audio/AudioManager.hpp"
#include "core/GameManager.hpp"
#include "platform/audio/AudioRecord.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/physics/Body.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiTree.hpp"
#include "player/PlayerController.hpp"
#include "support/TestGame.hpp"
#include "ui/EnableOnControlScheme.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Pause.hpp"
#include "ui/Korvo_UI_Settings.hpp"

namespace fs = std::filesystem;

namespace {

using Korvo::GameManager;
using Korvo::UI::Korvo_UI_Manager;
using Korvo::UI::Korvo_UI_Settings;
using quimbly::test::TestGame;
using CT = PlayerController::ControlType;

// Drives the settings panel in the real level and follows each setting along its path: control,
// handler, stored preference, process-wide value, and then the audio bus, controller or block that
// uses it. GameManager::settings_active is the gate on that path, and a control moved while it is
// false must have no effect. A Launch stands for one start of the program on a profile file, so
// two of them in turn on the same file make a restart. Scenes are loaded only after the Launch has
// reset the process-wide state. Touches go through tap where the way in matters; elsewhere the
// controls are set directly.
constexpr const char* kPanel = "RunScreens/SettingSign/Panel";
constexpr const char* kGear = "MenuCanvas/Start/SettingsButton";
constexpr const char* kTouchControls = "Player/TouchControls";

// These values are static and outlive a TestGame. Without the reset a setting from one launch
// would still be in memory for the next, and the restart test could pass without anything having
// been read from the file.
void resetProcessState() {
    GameManager::resetProcessState();
    Korvo_UI_Manager::resetProcessState();
    Korvo::Audio::AudioManager::instance.reset();
}

// One launch of the game on a profile file: the process-wide state starts
// fresh, as it does when the program starts.
class Launch {
public:
    explicit Launch(const std::string& profile)
        : t(engine::GameSettings{}, std::make_unique<engine::PreferencesStore>(profile)) {
        // Has to come before openMenu or startRun loads a scene, so that the scene's components
        // find fresh values when they start.
        resetProcessState();
        t.useAudio();
    }
    // A destructor's body runs before its members are destroyed, so the state, the audio manager's
    // instance included, is reset while t still exists.
    ~Launch() { resetProcessState(); }

    // The main level in its menu state, entered from the title as a player would.
    void openMenu() {
        t.loadDataScene("TitleScreen");
        // Reached from the title the level comes up in its menu, while startRun loads the same
        // level directly and gets a run. A test that reloads the level and wants a run sets
        // GameManager::startNextGameInstantly first.
        t.scene().loadSceneNow("MainLevel");
        t.frames(2);
    }
    // The main level with a run under way.
    void startRun() {
        t.loadDataScene("MainLevel");
        t.frames(2);
    }

    // Looked up again on each call, so this and the controls below stay usable after a scene
    // reload, which a kept reference would not.
    Korvo_UI_Settings& panel() { return t.component<Korvo_UI_Settings>(kPanel); }
    engine::Slider& master() { return *panel().masterVolumeSlider; }
    engine::Slider& music() { return *panel().musicVolumeSlider; }
    engine::Slider& effects() { return *panel().soundVolumeSlider; }
    engine::Slider& tilt() { return *panel().abTestSlider; }
    engine::Dropdown& scheme() { return *panel().controlType; }
    bool panelShown() { return t.component<engine::Animator>("RunScreens/SettingSign").getBool("Settings"); }
    // Asks the audio system itself, so a check on it shows that the setting was applied and not
    // merely stored.
    float bus(const char* path) { return t.game().audio().bus(path).volume(); }
    // How often `path` has started on the game's headless sound system so far.
    int started(const std::string& path) {
        // Counts from the start of the launch; to count over a stretch, take the number before and
        // after it and subtract.
        int n = 0;
        for (const engine::AudioRecord& r : t.game().audio().headlessBackend()->recorded())
            if (r.kind == engine::AudioRecord::Kind::Start && r.path == path) ++n;
        return n;
    }
    PlayerController& controller() { return t.component<PlayerController>("Player"); }

    // A finger put down on the middle of an element and lifted in the next
    // frame, at `across` of its width from the left edge.
    void tap(engine::Entity& element, float across = 0.5f) {
        // On a failed ASSERT only tap returns, not the test that called it, so the checks after
        // the call still run.
        const engine::Vec2 screen{static_cast<float>(t.inputState().screenWidth()),
                                  static_cast<float>(t.inputState().screenHeight())};
        const std::optional<engine::UiBox> box = engine::screenBoxOf(element, screen);
        ASSERT_TRUE(box.has_value()) << element.name() << " is on no canvas";
        // On a slider `across` picks the value: a tap at 0.25 of the width sets a slider that runs
        // from 0 to 1 to 0.25.
        const engine::Vec2 at{box->rect.x + box->rect.w * across, box->rect.y + box->rect.h * 0.5f};
        const std::uint64_t now = t.time().frameCount;
        t.input().at(now + 1).touchBegin(0, at);
        t.input().at(now + 2).touchEnd(0, at);
        // The touch begins in the first of these frames and ends in the second; the third gives
        // the result a frame to show. Callers can check right after tap without running frames of
        // their own.
        t.frames(3);
    }
    void tap(const std::string& path, float across = 0.5f) { tap(t.entity(path), across); }
    void tapPanel(const std::string& below, float across = 0.5f) { tap(std::string(kPanel) + "/" + below, across); }

    TestGame t;
};

class SettingsPanel : public testing::Test {
protected:
    SettingsPanel() {
        // The test's name keeps the tests out of each other's profiles. What an earlier run may
        // have left under the same name is removed first, since a stored setting would spoil the
        // tests that expect defaults.
        dir_ = fs::temp_directory_path() /
               ("quimbly-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // A Launch is a local of the test body, so it has closed its store by the time the directory
    // is deleted here.
    ~SettingsPanel() override { fs::remove_all(dir_); }
    // Gives the same path for the whole test, which is what lets a second Launch read what the
    // first one stored.
    std::string profile() const { return (dir_ / "profile.sqlite3").string(); }

private:
    fs::path dir_;
};

// ---- the way in, from the menu -------------------------------------------------------------

TEST_F(SettingsPanel, TheMenusGearOpensThePanelOnFreshDefaultsAndTheSlidersAreHeardAtOnce) {
    Launch game(profile());
    game.openMenu();
    EXPECT_FALSE(GameManager::settings_active);
    EXPECT_FALSE(game.panelShown());

    game.tap(kGear);
    ASSERT_TRUE(GameManager::settings_active) << "the gear opens the settings gate";
    EXPECT_TRUE(game.panelShown());
    // Nothing stored yet: full volumes, blocks steady, following the finger.
    EXPECT_FLOAT_EQ(game.master().value(), 1);
    EXPECT_FLOAT_EQ(game.music().value(), 1);
    EXPECT_FLOAT_EQ(game.effects().value(), 1);
    EXPECT_FLOAT_EQ(game.tilt().value(), 0);
    // This is a place in the list, not a scheme code: entry 0, follow the finger, is code 1.
    EXPECT_EQ(game.scheme().value(), 0);
    EXPECT_TRUE(game.panel().mainSettingsPanel->activeSelf());
    EXPECT_FALSE(game.panel().soundSettingsPanel->activeSelf());

    game.tapPanel("Card/Main/Sound");
    ASSERT_TRUE(game.panel().soundSettingsPanel->activeSelf());
    EXPECT_FALSE(game.panel().mainSettingsPanel->activeSelf());

    game.tapPanel("Card/Sound/Master", 0.25f);
    // The default of -1 lies outside a volume's range, so a key that was never written cannot
    // pass.
    EXPECT_NEAR(game.t.store().getFloat("MasterVolume", -1), 0.25f, 1e-4);
    EXPECT_NEAR(Korvo_UI_Manager::masterVolume, 0.25f, 1e-4);
    EXPECT_NEAR(game.bus("bus:/Master"), 0.25f, 1e-4) << "the master bus follows within the taps' frames";
    game.tapPanel("Card/Sound/Music", 0.5f);
    game.tapPanel("Card/Sound/Effects", 0.75f);
    EXPECT_NEAR(game.bus("bus:/Master/Music"), 0.5f, 1e-4);
    EXPECT_NEAR(game.bus("bus:/Master/SFX"), 0.75f, 1e-4);

    game.tapPanel("Card/Sound/Back");
    EXPECT_TRUE(game.panel().mainSettingsPanel->activeSelf());
    // Closing from the sound page is deliberate: closed from the main page, the last check would
    // hold even if nothing were reset.
    game.tapPanel("Card/Main/Sound");
    game.tapPanel("Close");
    EXPECT_FALSE(GameManager::settings_active);
    EXPECT_FALSE(game.panelShown());
    EXPECT_TRUE(game.panel().mainSettingsPanel->activeSelf()) << "a closed panel opens again on its main page";
}

// A volume slider dragged for a second: the effects and master volumes are
// sampled with a short effect a few times a second, the last level of the
// drag included; the music, heard all along, is not; a slider at rest is quiet.
TEST_F(SettingsPanel, DraggingTheEffectsOrMasterVolumeSamplesTheNewLevelAFewTimesASecond) {
    Launch game(profile());
    game.openMenu();
    game.tap(kGear);
    game.tapPanel("Card/Main/Sound");
    const std::string sample = game.panel().volumeSample_snd;
    ASSERT_TRUE(game.t.game().audio().bank().hasEvent(sample)) << sample;

    struct Case {
        const char* slider;
        // A pointer to the member function, so each row fetches its slider from the Launch when
        // its turn comes.
        engine::Slider& (Launch::*of)();
        bool sampled;
    };
    const Case cases[] = {{"effects", &Launch::effects, true}, {"master", &Launch::master, true}, {"music", &Launch::music, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        game.t.frames(60);  // the last sample long past
        const int before = game.started(sample);
        engine::Slider& slider = (game.*c.of)();
        for (int frame = 0; frame < 60; ++frame) {
            // Falls from 0.99 to 0.40 over the 60 frames. The value changes in each of them, so a
            // sample played on every change would be counted 60 times.
            slider.setValue(1 - 0.01f * static_cast<float>(frame + 1));
            game.t.frames(1);
        }
        const int during = game.started(sample) - before;
        if (!c.sampled) {
            // The music slider makes the same drag but must start no sample at all.
            EXPECT_EQ(during, 0);
            continue;
        }
        EXPECT_GE(during, 2) << "heard while dragged";
        EXPECT_LE(during, 4) << "a few times a second, not every frame";
        // One more sample is due after the drag has stopped. Without it the player might last hear
        // a level from before the end of the drag, because the samples are spaced out.
        game.t.frames(30);
        EXPECT_EQ(game.started(sample) - before, during + 1) << "the level the drag ended on";
        game.t.frames(60);
        EXPECT_EQ(game.started(sample) - before, during + 1) << "a slider at rest plays nothing";
    }
}

// ---- the way in, from the pause menu; applied at once; read back after a restart -----------

TEST_F(SettingsPanel, EachSettingIsStoredAndAppliedAtOnceAndReadBackAfterARestart) {
    {
        // The inner scope ends this launch, store included, before the second one opens the same
        // file.
        Launch game(profile());
        game.startRun();
        game.tap("RunScreens/PauseButton");
        game.tap("RunScreens/PauseSign/Menu/Panel/Settings");
        ASSERT_TRUE(GameManager::settings_active) << "the pause menu's settings button opens the gate";
        ASSERT_TRUE(game.panelShown());

        game.master().setValue(0.3f);
        game.music().setValue(0.4f);
        game.effects().setValue(0.5f);
        // The dropdown takes a place in the list, while the store and Korvo_UI_Manager hold the
        // scheme code: entry 1 becomes code 0.
        game.scheme().setValue(1);
        game.tilt().setValue(1);
        // Storing needs no frame, but the buses are checked as well and get these frames to
        // follow.
        game.t.frames(3);

        engine::PreferencesStore& store = game.t.store();
        EXPECT_FLOAT_EQ(store.getFloat("MasterVolume", -1), 0.3f);
        EXPECT_FLOAT_EQ(store.getFloat("MusicVolume", -1), 0.4f);
        EXPECT_FLOAT_EQ(store.getFloat("SoundVolume", -1), 0.5f);
        EXPECT_EQ(store.getInt("ControlScheme", -1), 0) << "the list's second entry is scheme code 0";
        EXPECT_EQ(store.getInt("ABTest", -1), 1);
        EXPECT_FLOAT_EQ(game.bus("bus:/Master"), 0.3f);
        EXPECT_FLOAT_EQ(game.bus("bus:/Master/Music"), 0.4f);
        EXPECT_FLOAT_EQ(game.bus("bus:/Master/SFX"), 0.5f);
        EXPECT_EQ(Korvo_UI_Manager::controlScheme, 0);
        EXPECT_EQ(Korvo_UI_Manager::abTest, 1);

        // Unpaused, the next physics step takes the stick with its jump button,
        // and a block dropped from now on may tip over.
        game.tapPanel("Close");
        EXPECT_FALSE(GameManager::settings_active);
        game.tap("RunScreens/PauseSign/Menu/Panel/Resume");
        EXPECT_EQ(game.t.time().timeScale, 1);
        // The controller takes the new scheme in a physics step, and none runs while the time
        // scale is 0, so this has to follow Resume.
        game.t.frames(3);
        EXPECT_EQ(game.controller().controlType, CT::stickWithJumpButton);
        engine::Entity* block = game.t.scene().spawn(
            game.t.scene().source()->findTemplate("templates/blocks/mineshaft/granite"), {0, 30, 0});
        // The block is given a frame before its body is checked; a body without fixed rotation is
        // one that may tip over.
        game.t.frames(1);
        EXPECT_FALSE(block->get<engine::Body>()->fixedRotation());
    }
    {
        // No control is touched in this launch and the process-wide values were reset, so what is
        // read here can only have come from the profile file.
        Launch game(profile());
        game.startRun();
        EXPECT_FLOAT_EQ(game.master().value(), 0.3f);
        EXPECT_FLOAT_EQ(game.music().value(), 0.4f);
        EXPECT_FLOAT_EQ(game.effects().value(), 0.5f);
        EXPECT_EQ(game.scheme().value(), 1);
        EXPECT_FLOAT_EQ(game.tilt().value(), 1);
        game.t.frames(3);
        EXPECT_FLOAT_EQ(game.bus("bus:/Master"), 0.3f);
        EXPECT_FLOAT_EQ(game.bus("bus:/Master/Music"), 0.4f);
        EXPECT_FLOAT_EQ(game.bus("bus:/Master/SFX"), 0.5f);
        EXPECT_EQ(game.controller().controlType, CT::stickWithJumpButton);
        // Unlike a scheme chosen in the middle of a run, one that is stored before the scene loads
        // brings its controls with it.
        EXPECT_TRUE(game.t.entity(kTouchControls).activeSelf()) << "the stick's on-screen controls show";
        engine::Entity* block = game.t.scene().spawn(
            game.t.scene().source()->findTemplate("templates/blocks/mineshaft/granite"), {0, 30, 0});
        game.t.frames(1);
        EXPECT_FALSE(block->get<engine::Body>()->fixedRotation());
    }
}

TEST_F(SettingsPanel, BlocksStaySteadyUntilTheOptionIsOnAndTheOptionRoundsHalfToEven) {
    Launch game(profile());
    game.startRun();
    engine::Entity* steady =
        game.t.scene().spawn(game.t.scene().source()->findTemplate("templates/blocks/mineshaft/granite"), {0, 30, 0});
    game.t.frames(1);
    EXPECT_TRUE(steady->get<engine::Body>()->fixedRotation()) << "the option is off on a fresh profile";

    // Set directly, without opening the panel: the handlers go by this flag, whether or not the
    // panel is on screen.
    GameManager::settings_active = true;
    game.tilt().wholeNumbers = false;  // a free slider, to see the handler's own rounding
    struct Case {
        float slider;
        int stored;
    };
    // 0.5 is the telling row: half to even gives 0, where rounding half up would give 1. It
    // follows 0.6, which stored 1, so the 0 must have been written by this step and not left from
    // before.
    for (const Case& c : {Case{0.6f, 1}, Case{0.5f, 0}, Case{0.4f, 0}, Case{1, 1}}) {
        game.tilt().setValue(c.slider);
        EXPECT_EQ(game.t.store().getInt("ABTest", -1), c.stored) << "slider at " << c.slider;
        EXPECT_EQ(Korvo_UI_Manager::abTest, c.stored) << "slider at " << c.slider;
    }
}

// ---- the gate ----------------------------------------------------------------------------

TEST_F(SettingsPanel, WhileTheGateIsClosedAMovedControlStoresNothingAndSpringsBack) {
    Launch game(profile());
    game.startRun();
    ASSERT_FALSE(GameManager::settings_active);
    engine::PreferencesStore& store = game.t.store();

    game.master().setValue(0.2f);
    game.music().setValue(0.2f);
    game.effects().setValue(0.2f);
    game.tilt().setValue(1);
    // Entry 2 would be code 2, so a change that slipped through would show below, where the code
    // must still be 1.
    game.scheme().setValue(2);
    game.panel().TutorialClick();
    // The keys must be missing altogether; a default written to the store would already be a
    // change to the profile.
    for (const char* key : {"MasterVolume", "MusicVolume", "SoundVolume", "ABTest", "ControlScheme"})
        EXPECT_FALSE(store.hasKey(key)) << key;
    EXPECT_EQ(Korvo_UI_Manager::controlScheme, 1);

    // One frame is enough for the panel to put its controls back to the values in force. The
    // scheme list returns to entry 0, which is code 1.
    game.t.frames(1);
    EXPECT_FLOAT_EQ(game.master().value(), 1);
    EXPECT_FLOAT_EQ(game.music().value(), 1);
    EXPECT_FLOAT_EQ(game.effects().value(), 1);
    EXPECT_FLOAT_EQ(game.tilt().value(), 0);
    EXPECT_EQ(game.scheme().value(), 0);
    // Long enough to tell: ending a run takes 0.05 game seconds at time scale 0.1, which is 30
    // frames, so a tutorial wrongly asked for would be loaded by now.
    game.t.frames(40);
    EXPECT_EQ(game.t.scene().activeSceneName(), "MainLevel") << "a closed panel's tutorial button does nothing";
}

TEST(SettingsGate, SetSettingsActiveOpensAndClosesTheGateFromSceneData) {
    // This test uses no Launch, so it has to reset the process-wide state itself, before and
    // after.
    resetProcessState();
    TestGame t;
    // The buttons reach the gate through the scene data alone, each naming entity, component and
    // method, so this also checks that both methods can be called from there.
    t.loadInline(R"({ "entities": [
      { "name": "Gate", "components": [ { "type": "SetSettingsActive" } ] },
      { "name": "Open", "components": [ { "type": "Button", "onClick": ["@Gate:SetSettingsActive.Activate"] } ] },
      { "name": "Shut", "components": [ { "type": "Button", "onClick": ["@Gate:SetSettingsActive.Deactivate"] } ] } ] })");
    t.component<engine::Button>("Open").invokeClick();
    EXPECT_TRUE(GameManager::settings_active);
    t.component<engine::Button>("Shut").invokeClick();
    EXPECT_FALSE(GameManager::settings_active);
    resetProcessState();
}

// ---- the scheme list -----------------------------------------------------------------------

TEST(SettingsSchemes, TheListShowsFollowTheFingerFirstAndTheCodesPastItStayAsTheyAre) {
    struct Case {
        int index, code;
    };
    // Entries 0 and 1 trade places with codes 1 and 0, and other numbers map to themselves. Each
    // row is checked in both directions, because the panel has to turn a stored code back into the
    // same entry.
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 2}, Case{4, 4}}) {
        EXPECT_EQ(Korvo_UI_Settings::SchemeOfIndex(c.index), c.code) << "index " << c.index;
        EXPECT_EQ(Korvo_UI_Settings::IndexOfScheme(c.code), c.index) << "code " << c.code;
    }
}

// ---- on-screen controls --------------------------------------------------------------------

TEST_F(SettingsPanel, ASchemeChosenMidRunHidesTheOldControlsAndShowsTheNewOnlyAfterAReload) {
    Launch game(profile());
    // Stored before the run starts, because the level takes its scheme from the profile as it
    // loads.
    game.t.store().setInt("ControlScheme", 0);
    game.startRun();
    engine::Entity& controls = game.t.entity(kTouchControls);
    ASSERT_TRUE(controls.activeSelf()) << "the stick scheme's controls show in its run";

    GameManager::settings_active = true;
    game.scheme().setValue(0);  // follow the finger
    // The controls are hidden within a single frame of the change.
    game.t.frames(1);
    EXPECT_FALSE(controls.activeSelf());
    game.scheme().setValue(1);  // back to the stick
    // Several frames, to show that the controls do not come back late either, although the stick
    // is the chosen scheme again.
    game.t.frames(5);
    EXPECT_FALSE(controls.activeSelf()) << "switched off for the rest of the scene";
    EXPECT_EQ(game.controller().controlType, CT::stickWithJumpButton) << "the controller itself changes at once";

    // Without this the reloaded level would come up in its menu, where there is no character and
    // so no controls to find.
    GameManager::startNextGameInstantly = true;
    game.t.scene().loadSceneNow("MainLevel");
    game.t.frames(2);
    // Looked up anew, because `controls` refers to an entity of the scene that was just unloaded.
    EXPECT_TRUE(game.t.entity(kTouchControls).activeSelf()) << "the next run shows them again";
}

TEST_F(SettingsPanel, TheStickControlsStayOffInTheMenuAndInRunsOfOtherSchemes) {
    Launch game(profile());
    game.t.store().setInt("ControlScheme", 0);
    game.openMenu();
    EXPECT_FALSE(game.t.scene().findWithTag("Player")) << "no character, so no controls, in the menu";
    game.t.store().setInt("ControlScheme", 2);
    // The program is already running here, so the value in memory is changed along with the stored
    // one; the next run then starts on scheme 2 whichever of them it reads.
    Korvo_UI_Manager::controlScheme = 2;
    GameManager::startNextGameInstantly = true;
    game.t.scene().loadSceneNow("MainLevel");
    game.t.frames(2);
    // Stays false when the character has no such child as well as when the child is switched off;
    // either way no stick is shown.
    bool shown = false;
    for (engine::Entity* child : game.t.entity("Player").children())
        if (child->name() == "TouchControls") shown = child->activeSelf();
    EXPECT_FALSE(shown) << "tilting has no on-screen stick";
}

TEST_F(SettingsPanel, TheOnScreenStickStartsWhereTheFingerComesDownAndItsKnobFollowsWithinReach) {
    Launch game(profile());
    game.t.store().setInt("ControlScheme", 0);
    game.startRun();
    engine::Entity& base = game.t.entity(std::string(kTouchControls) + "/Stick");
    engine::Entity& knob = game.t.entity(std::string(kTouchControls) + "/Stick/Knob");
    // Kept to compare with after the finger lifts, when the base must be back exactly here.
    const engine::Vec3 rest = base.localPosition();

    // The default window is the 450 x 800 canvas, so screen points are canvas points.
    const std::uint64_t now = game.t.time().frameCount;
    // The finger lands in the first frame and moves in the sixth; 12 frames leave time for both to
    // take effect.
    game.t.input().at(now + 1).touchBegin(1, {100, 300});
    game.t.input().at(now + 6).touchMove(1, {160, 280});
    game.t.frames(12);
    EXPECT_NEAR(base.localPosition().x, 100, 0.01f);
    EXPECT_NEAR(base.localPosition().y, 300, 0.01f);
    const engine::Vec3 pulled = knob.localPosition();
    // The finger moved by (60, -20), about 63 units, which is beyond the reach of 40. The knob
    // keeps the direction and stops at about (38, -12.6) from the middle of its base.
    EXPECT_NEAR(std::sqrt(pulled.x * pulled.x + pulled.y * pulled.y), 40, 0.01f) << "held at its reach";
    EXPECT_GT(pulled.x, 0);
    EXPECT_LT(pulled.y, 0);

    game.t.input().at(game.t.time().frameCount + 1).touchEnd(1, {160, 280});
    // The release must undo both moves: the base goes back to its place and the knob to the
    // middle.
    game.t.frames(6);
    EXPECT_EQ(base.localPosition(), rest);
    EXPECT_EQ(knob.localPosition(), (engine::Vec3{0, 0, 0}));
}

// ---- the tutorial --------------------------------------------------------------------------

TEST_F(SettingsPanel, TheTutorialButtonEndsTheRunThroughTheContinueScreenAndTheTutorialLoads) {
    Launch game(profile());
    game.t.store().setInt("Coins", 100);
    game.startRun();
    GameManager::coins = 20;  // short of the first coin objective, whose award would join the wallet
    game.tap("RunScreens/PauseButton");
    game.tap("RunScreens/PauseSign/Menu/Panel/Settings");
    ASSERT_TRUE(GameManager::settings_active);

    // Read only now, because frames have passed during the taps; the sum is then right even if the
    // counter has changed since it was set.
    const int banked = 100 + GameManager::coins;
    game.tapPanel("Card/Main/Tutorial");
    EXPECT_EQ(game.t.store().getInt("Coins", 0), banked) << "the run's coins are banked";
    EXPECT_FLOAT_EQ(game.t.time().timeScale, 0.1f);
    // The wait is 0.05 / 0.1 = 0.5 real seconds, or 30 frames, so 40 leave some to spare.
    game.t.frames(40);  // 0.05 game seconds at a tenth of the pace
    EXPECT_EQ(game.t.scene().activeSceneName(), "Tutorial");
    EXPECT_EQ(game.t.time().timeScale, 1);
    // Checked again after the load, since coins banked a second time on the way to the tutorial
    // would show only here.
    EXPECT_EQ(game.t.store().getInt("Coins", 0), banked) << "banked once";
}

}  // namespace
