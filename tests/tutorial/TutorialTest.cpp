// The tutorial: each lesson's lines and the condition that passes it, the
// blocks and the crate it sets up, the closing message, the fade and the
// hand-over into a run of the main level; and the controls hint of a first
// run without it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/math/Rect.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiRect.hpp"
#include "player/PlayerController.hpp"
#include "support/TestGame.hpp"
#include "tutorial/EnableTutorial.hpp"
#include "tutorial/Tutorial.hpp"
#include "ui/Fading.hpp"
#include "ui/PauseMenuMove.hpp"
#include "world/Tiling.hpp"

using Korvo::GameManager;
using quimbly::test::TestGame;

namespace {

// The smallest templates the lessons can work with, as paths without ".json", which loadInline
// adds. The column has a Tiling because the lesson after the climb changes it. The crate has no
// "block" tag, so a search for blocks finds the columns alone; a tagged crate without a Tiling
// would break the loop over them. The empty MainLevel is there to be loaded when the tutorial
// ends.
const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"templates/stone", R"({ "name": "Stone", "tag": "block" })"},
    {"templates/column", R"({ "name": "Column", "tag": "block", "components": [ { "type": "Tiling" } ] })"},
    {"templates/crate", R"({ "name": "Crate" })"},
    {"scenes/MainLevel", R"({ "name": "MainLevel", "entities": [] })"},
};

// Plays the tutorial in a bare inline scene: the player is a tagged entity without components,
// moved by hand, so positions are exact and no physics or steering interferes.
class TutorialTest : public ::testing::Test {
protected:
    // GameManager keeps its state in statics, such as the coins and the instant-start flag, which
    // outlive a test's game. Resetting on both sides keeps one test's values out of the next,
    // whatever order they run in.
    TutorialTest() { GameManager::resetProcessState(); }
    ~TutorialTest() override { GameManager::resetProcessState(); }

    // Starts straight at a lesson by writing its number into the component's currentStage field,
    // so a later lesson needs no play through the earlier ones. The single frame at the end lets
    // that lesson put up its text and objects before the test looks. The camera's height of 5 and
    // the block position 1, 3 come back in the expectations below, and the line starts inactive so
    // that a lesson turning it on can be seen.
    void load(int stage = 1) {
        t.loadInline(R"({ "entities": [
          { "name": "Camera", "tag": "MainCamera", "position": [0, 5, -16], "components": [ { "type": "Camera" }, { "type": "Fading", "alpha": 0 } ] },
          { "name": "Player", "tag": "Player" },
          { "name": "White", "components": [ { "type": "Label" } ] },
          { "name": "Yellow", "components": [ { "type": "Label" } ] },
          { "name": "ArrowR" }, { "name": "ArrowL" }, { "name": "Line", "active": false },
          { "name": "Lessons", "components": [ { "type": "Tutorial", "currentStage": )" + std::to_string(stage) + R"(,
              "block": "#templates/stone", "blockTiled": "#templates/column", "powerup": "#templates/crate",
              "whiteText": "@White", "yellowText": "@Yellow", "pt01_arrowR": "@ArrowR", "pt01_arrowL": "@ArrowL",
              "pt05_posX": 1, "pt05_posY": 3, "pt06_line": "@Line" } ] } ] })", kFiles);
        t.frames(1);
    }
    Tutorial& lessons() { return t.component<Tutorial>("Lessons"); }
    // Moves the player and runs one frame, in which the lesson sees the new position. A test that
    // calls it twice gives the lesson no heights in between.
    void standAt(float x, float y) {
        t.entity("Player").setPosition({x, y, 0});
        t.frames(1);
    }
    std::string white() { return t.component<engine::Label>("White").text; }
    std::string yellow() { return t.component<engine::Label>("Yellow").text; }
    engine::Entity* named(const std::string& name) { return t.scene().find(name); }

    TestGame t;
};

TEST_F(TutorialTest, MovingOnlyRightKeepsTheFirstLessonAndBothSidesPassIt) {
    load();
    EXPECT_EQ(white(), "Quimbly follows your finger!");
    EXPECT_EQ(yellow(), "Try moving around the screen");
    // Reaching 2.5 on the right puts out the right arrow and nothing more; the lesson passes once
    // the left side has been reached too.
    standAt(2.5f, 0);
    EXPECT_EQ(lessons().currentStage, 1);
    EXPECT_FALSE(lessons().pt01_arrowR->activeSelf());
    EXPECT_TRUE(lessons().pt01_arrowL->activeSelf());
    // Compares the scale across 30 frames, since a pulse shows as a change and not as a particular
    // size.
    const float before = lessons().pt01_arrowL->localScale().x;
    t.seconds(0.5f);
    EXPECT_NE(lessons().pt01_arrowL->localScale().x, before) << "the left arrow still pulses";
    standAt(-2.5f, 0);
    EXPECT_EQ(lessons().currentStage, 2);
}

// Heights the character passes through, and what each lesson makes of them.
TEST_F(TutorialTest, JumpsCountAboveOneInLessonTwoAndAboveNineInLessonThree) {
    load(2);
    struct Step {
        float y;
        int stage;
        const char* yellow;  // after the step
    };
    // Each row is one frame. The text is written before the jump is counted, so it trails the
    // count by a frame: at height 3 the first jump counts while the line still says 0/3, and the
    // next row shows 1/3. A jump counts once until the player has come down again, which is why 5
    // followed by 6 adds one and not two.
    const Step steps[] = {
        {0, 2, "Try to jump \n 0/3"},
        {3, 2, "Try to jump \n 0/3"},  // counted this frame, shown the next
        {0, 2, "Try to jump \n 1/3"},
        {5, 2, "Try to jump \n 1/3"},
        {6, 2, "Try to jump \n 2/3"},  // still the same jump
        {0, 2, "Try to jump \n 2/3"},
        {2, 3, "Try to jump \n 2/3"},  // the third jump passes the lesson; 3/3 is never shown
        {12, 3, "Try jumping higher now! \n 0/3"},  // still airborne from lesson 2's jump: not counted
        {0, 3, "Try jumping higher now! \n 0/3"},
        {5, 3, "Try jumping higher now! \n 0/3"},   // peaks below nine
        {0, 3, "Try jumping higher now! \n 0/3"},
        {10, 3, "Try jumping higher now! \n 0/3"},
        {0, 3, "Try jumping higher now! \n 1/3"},
        {10, 3, "Try jumping higher now! \n 1/3"},
        {0, 3, "Try jumping higher now! \n 2/3"},
        {10, 4, "Try jumping higher now! \n 2/3"},
    };
    for (const Step& s : steps) {
        standAt(0, s.y);
        EXPECT_EQ(lessons().currentStage, s.stage) << "at y " << s.y;
        EXPECT_EQ(yellow(), s.yellow) << "at y " << s.y;
    }
    // The last row has already moved on to lesson 4, but the white line still holds lesson 3's
    // text: a new lesson writes its lines in its first frame, which has not run yet.
    EXPECT_EQ(white(), "KORVO TIP: Quimbly will jump higher the longer you hold your finger");
}

// Covers lessons 4 and 5 in one go, because they treat their blocks differently: both hold the
// block on its column, but the first lifts a landed block back to 16 while the second leaves it
// where it fell.
TEST_F(TutorialTest, TheFallingBlockGoesBackUpFromTheGroundAndOnlyBreakingItPassesTheLesson) {
    load(4);
    EXPECT_EQ(white(), "SMASH through blocks by jumping into them!");
    EXPECT_EQ(yellow(), "");
    engine::Entity* stone = lessons().pt04_block.get();
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->position().x, -2);
    EXPECT_EQ(stone->position().y, 16);
    // Both coordinates are changed, but x alone is put right: 1 goes back to -2, while the height
    // of 4 stays, so the block can go on falling.
    stone->setPosition({1, 4, 0});  // pushed aside on its way down
    t.frames(1);
    EXPECT_EQ(stone->position().x, -2) << "held on its column";
    EXPECT_EQ(stone->position().y, 4);
    stone->setPosition({-2, 0.5f, 0});  // landed
    t.frames(1);
    EXPECT_EQ(stone->position().y, 16) << "back up to fall again";
    EXPECT_EQ(lessons().currentStage, 4);
    // Destroying the entity stands for smashing it. The lesson notices in the next frame that its
    // block is gone; the stone pointer must not be used after this.
    t.scene().destroy(stone);
    t.frames(1);
    EXPECT_EQ(lessons().currentStage, 5);

    // The frame before this one changed the stage; lesson 5 needs a frame of its own to create its
    // block.
    t.frames(1);
    engine::Entity* under = lessons().pt05_block.get();
    ASSERT_NE(under, nullptr);
    // The place comes from pt05_posX and pt05_posY in the scene text, not from a constant as in
    // lesson 4.
    EXPECT_EQ(under->position().x, 1);
    EXPECT_EQ(under->position().y, 3);
    // A height of 0.2 is lower than the 0.5 that sent the block of lesson 4 back up, so a reset
    // shared by both lessons would show here.
    under->setPosition({-1, 0.2f, 0});
    t.frames(1);
    EXPECT_EQ(under->position().x, 1);
    EXPECT_FLOAT_EQ(under->position().y, 0.2f) << "no reset in this lesson";
    t.scene().destroy(under);
    t.frames(1);
    EXPECT_EQ(lessons().currentStage, 6);
}

TEST_F(TutorialTest, ClimbingPastTheLineThenACrateAboveTheCameraEndTheLessons) {
    load(6);
    EXPECT_EQ(white(), "KORVO TIP: Don't break everything!");
    EXPECT_TRUE(lessons().pt06_line->activeSelf());
    EXPECT_EQ(t.scene().findAllWithTag("block").size(), 2u) << "two tiled columns";
    // The limit is strict: exactly 25 keeps the lesson, 25.5 passes it and puts the line away.
    standAt(0, 25);
    EXPECT_EQ(lessons().currentStage, 6) << "25 is not above 25";
    standAt(0, 25.5f);
    EXPECT_EQ(lessons().currentStage, 7);
    EXPECT_FALSE(lessons().pt06_line->activeSelf());

    // Lesson 7 sets its text, stops the columns and makes its crate in this frame, so the checks
    // below have to wait for it.
    t.frames(1);
    EXPECT_EQ(white(), "Look out for powerup crates!");
    EXPECT_EQ(yellow(), "Smash them for a special boost!");
    for (engine::Entity* column : t.scene().findAllWithTag("block"))
        EXPECT_TRUE(column->get<Tiling>()->hasATopBuddy) << "the columns stop growing";
    engine::Entity* crate = lessons().pt07_block.get();
    ASSERT_NE(crate, nullptr);
    // The crate appears 16 above the camera, which the scene text puts at height 5: 21 in all.
    EXPECT_FLOAT_EQ(crate->position().y, 5 + 16);
    t.scene().destroy(crate);  // smashed, or lost in the lava: the same
    t.frames(1);
    EXPECT_EQ(lessons().currentStage, 8);
}

// Steps through the ending by the clock. Two frames have run before the first wait, so the checks
// fall at about 3.9, 4.1, 8.9 and 9.1 seconds: just before and just after the fade at four seconds
// and the scene change at nine.
TEST_F(TutorialTest, TheEndClearsTheTutorialsCoinsFadesAndStartsARunNineSecondsLater) {
    load(8);
    // Set after load() has already run the closing lesson's first frame, so the coins have to be
    // cleared in a later frame as well.
    GameManager::coins = 17;
    t.frames(1);
    EXPECT_EQ(GameManager::coins, 0);
    EXPECT_EQ(white(), "Congratulations!");
    EXPECT_EQ(yellow(), "You have completed the tutorial!");
    auto& fade = t.component<Korvo::UI::Fading>("Camera");
    t.seconds(3.9f);
    EXPECT_EQ(fade.fadeDir, -1);
    t.seconds(0.2f);
    EXPECT_EQ(fade.fadeDir, 1) << "the fade to black begins after four seconds";
    t.seconds(4.8f);
    // The scene text gives no name, so the scene goes by "Inline"; seeing it here shows that the
    // change has not come early.
    EXPECT_EQ(t.scene().activeSceneName(), "Inline");
    t.seconds(0.2f);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
    EXPECT_TRUE(GameManager::startNextGameInstantly);
}

// ---- the controls hint of a run -------------------------------------------------

class ControlsHint : public ::testing::Test {
protected:
    // The same reset on both sides as for the lessons. The game is not built here but in load(),
    // so one test can start several runs.
    ControlsHint() { GameManager::resetProcessState(); }
    ~ControlsHint() override { GameManager::resetProcessState(); }

    // A run's character and the hint, for a player whose best height is `best`.
    void load(int best) {
        // A new game for each call, so that the clock, the input and the hint begin afresh.
        // Pointers and references into the previous game are dead after this line and have to be
        // fetched again.
        game = std::make_unique<TestGame>();
        TestGame& t = *game;
        // The best height has to be stored before the scene is loaded, so that the hint's
        // component finds it whenever it first looks.
        t.store().setInt("HighestReach", best);
        t.loadInline(R"({ "entities": [ { "name": "Player", "tag": "Player" },
            { "name": "Hint", "active": false, "components": [ { "type": "UiImage", "color": "#000000a0" } ],
              "children": [ { "name": "Line", "components": [ { "type": "Label", "color": "#ffd23f" } ] } ] },
            { "name": "Hinter", "components": [ { "type": "EnableTutorial", "tutorial": "@Hint" } ] } ] })");
        pc = &t.entity("Player").add<PlayerController>();
        // An enabled controller would run its own steering each frame and could overwrite the
        // values a test sets.
        pc->setEnabled(false);  // steering is set by hand here
        pc->controlType = PlayerController::ControlType::followFinger;
        // The hint starts inactive, and lookup by path is for active entities, so it is picked out
        // of the scene's roots by name.
        for (engine::Entity* e : t.scene().roots())
            if (e->name() == "Hint") hint = e;
        ASSERT_NE(hint, nullptr);
    }
    EnableTutorial& hinter() { return game->component<EnableTutorial>("Hinter"); }
    float lineAlpha() { return hint->getInChildren<engine::Label>(true)->color.a; }
    std::string line() { return hint->getInChildren<engine::Label>(true)->text; }

    std::unique_ptr<TestGame> game;
    PlayerController* pc = nullptr;
    engine::Entity* hint = nullptr;
};

// A first run with the tutorial skipped (no best height yet) shows the hint
// almost at once; a returning player sees it only after fifteen quiet
// seconds, and one who steers before never does.
TEST_F(ControlsHint, AFirstRunShowsItAtOnceOthersAfterFifteenQuietSeconds) {
    struct Case {
        int best;
        float steerAt;  // seconds; negative: never
        float shownFrom;  // seconds; negative: never within 20
    };
    // In frames: with no best height the hint is due at about frame 60, with a best of 40 at about
    // frame 900. With steering at frame 600 it must stay away for all 1200 frames, well past the
    // time it would have come.
    for (const Case& c : {Case{0, -1, 1}, Case{40, -1, 15}, Case{40, 10, -1}}) {
        load(c.best);
        TestGame& t = *game;
        float shownAt = -1;
        for (int frame = 1; frame <= 20 * 60; ++frame) {
            // Steering lasts a single frame and is cleared right after it, so one brief touch of
            // the controls has to be enough to call the hint off. A negative time never steers.
            if (c.steerAt >= 0 && frame == static_cast<int>(c.steerAt * 60)) pc->moveXBounded = 1;
            t.frames(1);
            pc->moveXBounded = 0;
            // Keeps the first frame in which the hint is active; -1 is left when there was none,
            // which the check below reads as never shown.
            if (shownAt < 0 && hint->activeSelf()) shownAt = frame / 60.0f;
        }
        if (c.shownFrom < 0) EXPECT_LT(shownAt, 0) << "best " << c.best << ", steering at " << c.steerAt;
        else EXPECT_NEAR(shownAt, c.shownFrom, 0.05f) << "best " << c.best;
    }
}

// It fades in, and fades out once the character moves, by steering or by
// being carried away (a jump), and is gone for good; a death hides it at once.
TEST_F(ControlsHint, ItFadesInAndFadesAwayOnceTheCharacterMovesOrAtOnceAtADeath) {
    load(0);
    TestGame* t = game.get();
    // The hint comes at about one second, so at 1.2 it is some 0.2 seconds into its fade, and at
    // 1.7 the fade has to be complete.
    t->seconds(1.2f);
    ASSERT_TRUE(hint->activeSelf());
    EXPECT_GT(lineAlpha(), 0);
    EXPECT_LT(lineAlpha(), 1) << "still fading in";
    t->seconds(0.5f);
    EXPECT_FLOAT_EQ(lineAlpha(), 1);
    // The colour's last two digits, a0, are 160 of 255, about 0.63. The line reaches full opacity
    // while the backdrop stops at its own value, so the two cannot share one alpha.
    EXPECT_NEAR(hint->get<engine::UiImage>()->color.a, 0xa0 / 255.0f, 1e-3) << "the backdrop keeps its own opacity";

    // The height alone changes and moveXBounded stays 0, so this tests being carried away, apart
    // from steering. After 0.25 seconds the hint is still active but fainter; after 0.6 it is
    // switched off.
    t->entity("Player").setPosition({0, 1.2f, 0});  // a jump
    t->seconds(0.25f);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_LT(lineAlpha(), 0.7f);
    t->seconds(0.35f);
    EXPECT_FALSE(hint->activeSelf());
    // Back on the starting spot for 20 seconds, which is longer than either wait: neither standing
    // still nor the time may bring the hint back.
    t->entity("Player").setPosition({0, 0, 0});
    t->seconds(20);
    EXPECT_FALSE(hint->activeSelf()) << "once gone it stays gone";

    load(0);
    // The second load() has replaced the game, so the pointer is fetched again; this is why it is
    // a pointer here and not a reference.
    t = game.get();
    t->seconds(2);
    ASSERT_TRUE(hint->activeSelf());
    // One frame has to be enough, unlike the fade after a move.
    pc->playerIsDead = true;
    t->frames(1);
    EXPECT_FALSE(hint->activeSelf());
}

// The line names the controls of the input used last and the scheme in play.
TEST_F(ControlsHint, TheLineNamesTheControlsOfTheInputInUse) {
    using Scheme = PlayerController::ControlType;
    load(0);
    TestGame& t = *game;
    // With no best height the hint is up after about a second, so its line is in use by now.
    t.seconds(2);
    const EnableTutorial& h = hinter();
    EXPECT_EQ(line(), h.fingerText) << "no input yet: the touch screen's";
    // Changes the text without any input arriving: the line follows this setting too and is not
    // fixed when the hint appears.
    t.inputState().setMouseActsAsFinger(false);
    t.frames(1);
    EXPECT_EQ(line(), h.keysText) << "no input yet, and a mouse that only points: the keys'";
    // One row: the input to feed in, the control scheme, whether the mouse counts as a finger, and
    // the text expected. The mouse counts as a finger unless a row says otherwise.
    struct Case {
        const char* what;
        std::function<void(engine::ScriptedInput::Frame&)> input;
        Scheme scheme;
        std::string expected;
        bool mouseIsFinger = true;
    };
    // The rows share one game, so each starts with the input of the row before it as the last one
    // used. The touches are not ended, hence a new finger number each time, and each pointer move
    // goes to a new place. The last row shows that a real touch still gets the finger's text when
    // the mouse merely points.
    const std::vector<Case> cases = {
        {"a finger", [](auto& f) { f.touchBegin(0, {200, 400}); }, Scheme::followFinger, h.fingerText},
        {"the mouse", [](auto& f) { f.pointerMove({120, 300}); }, Scheme::followFinger, h.mouseText},
        {"a key", [](auto& f) { f.pressKey("space"); }, Scheme::followFinger, h.keysText},
        {"a finger, stick", [](auto& f) { f.touchBegin(1, {100, 300}); }, Scheme::stickWithJumpButton, h.stickText},
        {"a finger, tilt", [](auto& f) { f.touchBegin(2, {100, 700}); }, Scheme::tilt, h.tiltText},
        {"a mouse that only points", [](auto& f) { f.pointerMove({140, 320}); }, Scheme::followFinger, h.keysText, false},
        {"a mouse that only points, stick", [](auto& f) { f.pointerMove({160, 340}); }, Scheme::stickWithJumpButton,
         h.keysText, false},
        {"a finger, the mouse only points", [](auto& f) { f.touchBegin(3, {200, 500}); }, Scheme::followFinger,
         h.fingerText, false},
    };
    for (const Case& c : cases) {
        pc->controlType = c.scheme;
        t.inputState().setMouseActsAsFinger(c.mouseIsFinger);
        // The script goes by frame number, so the input is set for the frame after the current
        // count. Two frames are run: one for the input to arrive, one more for the line to follow
        // it.
        c.input(t.input().at(t.time().frameCount + 1));
        t.frames(2);
        EXPECT_EQ(line(), c.expected) << c.what;
    }
}

}  // namespace

namespace {

// The real scenes: the finished tutorial hands over to a run of the main
// level that is already going, with the flag that asked for it cleared.
TEST(TutorialScene, TheFinishedTutorialLandsInARunningMainLevel) {
    // There is no fixture here, so the test resets the shared state itself. The reset at the start
    // also covers an earlier test that stopped at a failed ASSERT before its own closing reset.
    GameManager::resetProcessState();
    TestGame t;
    t.loadDataScene("Tutorial");
    t.frames(1);
    EXPECT_EQ(t.component<engine::Label>("TutorialCanvas/White").text, "Quimbly follows your finger!");
    // Jumps to the closing lesson, as playing the real ones would need the whole course. The 9.2
    // seconds are 552 frames, a little over the nine that the ending takes.
    t.component<Tutorial>("Lessons").currentStage = 8;
    t.seconds(9.2f);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
    // The main level gets one frame to act on the start flag. Loading the tutorial by name does
    // not set that flag, so a run that has begun shows that the tutorial asked for it.
    t.frames(1);
    engine::Entity* character = t.scene().findWithTag("Player");
    ASSERT_NE(character, nullptr) << "the run has begun: the character is in play";
    EXPECT_TRUE(character->activeInHierarchy());
    EXPECT_FALSE(GameManager::startNextGameInstantly);
    GameManager::resetProcessState();
}

// The real tutorial: the lesson lines glide down into their places when it
// opens, the yellow one always below the white one, and stay there, where
// neither line's rectangle reaches the run's pause button at the top right.
TEST(TutorialScene, TheLessonLinesGlideDownIntoPlaceClearOfThePauseButtonAndStop) {
    GameManager::resetProcessState();
    TestGame t;
    t.loadDataScene("Tutorial");
    const auto heights = [&] {
        return std::pair{t.entity("TutorialCanvas/White").localPosition().y,
                         t.entity("TutorialCanvas/Yellow").localPosition().y};
    };
    // The slots mark where the lines belong. They are read before the first frame, so the goal is
    // fixed before anything moves.
    const float whitePlace = t.entity("TutorialCanvas/WhiteSlot").localPosition().y;
    const float yellowPlace = t.entity("TutorialCanvas/YellowSlot").localPosition().y;
    t.frames(1);
    const auto [white0, yellow0] = heights();
    EXPECT_GT(white0, whitePlace) << "the white line starts above its place";
    for (int i = 0; i < 240; ++i) {  // some four seconds
        // The order is checked in each frame and not just at the end, since lines that crossed on
        // the way could still finish in the right places. ASSERT stops at the first crossing and
        // names its frame.
        t.frames(1);
        const auto [white, yellow] = heights();
        ASSERT_GT(white, yellow) << "the lines crossed at frame " << i;
    }
    const auto [white, yellow] = heights();
    EXPECT_NEAR(white, whitePlace, 0.01f);
    EXPECT_NEAR(yellow, yellowPlace, 0.01f);

    // Both canvases are the same 450 x 800 reference, so their rectangles compare.
    const engine::Rect canvas{0, 0, 450, 800};
    // Works out a line's or button's rectangle on the reference canvas from its UiRect and its
    // current local position, so the glide has to be over before it is used on the lines.
    const auto placed = [&](const std::string& path) {
        const engine::Entity& e = t.entity(path);
        const engine::Vec3 at = e.localPosition();
        return e.get<engine::UiRect>()->place(canvas, {at.x, at.y});
    };
    const engine::Rect pause = placed("RunScreens/PauseButton");
    // An empty rectangle overlaps nothing, so without this check the comparison below would pass
    // for a button that has no size.
    ASSERT_FALSE(pause.empty());
    for (const char* line : {"TutorialCanvas/White", "TutorialCanvas/Yellow"}) {
        const engine::Rect r = placed(line);
        EXPECT_TRUE(r.intersect(pause).empty()) << line << " reaches the pause button: its top at " << r.top()
                                                << ", the button's bottom at " << pause.bottom();
        // The canvas is 450 wide, so the centre has to be at 225: a line may not be moved sideways
        // to clear the button.
        EXPECT_NEAR(r.center().x, canvas.center().x, 0.01f) << line << " is centred";
    }
    // Being near the place is not enough; the movement itself has to be switched off, or the line
    // could drift on later.
    EXPECT_FALSE(t.component<Korvo::UI::PauseMenuMove>("TutorialCanvas/WhiteSlot").triggerMovement);
    GameManager::resetProcessState();
}

}  // namespace
