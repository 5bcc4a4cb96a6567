// The tutorial: each lesson's lines and the condition that passes it, the
// blocks and the crate it sets up, the closing message, the fade and the
// hand-over into a run of the main level; and the controls hint of a first
// run without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Label.hpp"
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

const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"templates/stone", R"({ "name": "Stone", "tag": "block" })"},
    {"templates/column", R"({ "name": "Column", "tag": "block", "components": [ { "type": "Tiling" } ] })"},
    {"templates/crate", R"({ "name": "Crate" })"},
    {"scenes/MainLevel", R"({ "name": "MainLevel", "entities": [] })"},
};

class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() { GameManager::resetProcessState(); }
    ~TutorialTest() override { GameManager::resetProcessState(); }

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
    standAt(2.5f, 0);
    EXPECT_EQ(lessons().currentStage, 1);
    EXPECT_FALSE(lessons().pt01_arrowR->activeSelf());
    EXPECT_TRUE(lessons().pt01_arrowL->activeSelf());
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
    EXPECT_EQ(white(), "KORVO TIP: Quimbly will jump higher the longer you hold your finger");
}

TEST_F(TutorialTest, TheFallingBlockGoesBackUpFromTheGroundAndOnlyBreakingItPassesTheLesson) {
    load(4);
    EXPECT_EQ(white(), "SMASH through blocks by jumping into them!");
    EXPECT_EQ(yellow(), "");
    engine::Entity* stone = lessons().pt04_block.get();
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->position().x, -2);
    EXPECT_EQ(stone->position().y, 16);
    stone->setPosition({1, 4, 0});  // pushed aside on its way down
    t.frames(1);
    EXPECT_EQ(stone->position().x, -2) << "held on its column";
    EXPECT_EQ(stone->position().y, 4);
    stone->setPosition({-2, 0.5f, 0});  // landed
    t.frames(1);
    EXPECT_EQ(stone->position().y, 16) << "back up to fall again";
    EXPECT_EQ(lessons().currentStage, 4);
    t.scene().destroy(stone);
    t.frames(1);
    EXPECT_EQ(lessons().currentStage, 5);

    t.frames(1);
    engine::Entity* under = lessons().pt05_block.get();
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->position().x, 1);
    EXPECT_EQ(under->position().y, 3);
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
    standAt(0, 25);
    EXPECT_EQ(lessons().currentStage, 6) << "25 is not above 25";
    standAt(0, 25.5f);
    EXPECT_EQ(lessons().currentStage, 7);
    EXPECT_FALSE(lessons().pt06_line->activeSelf());

    t.frames(1);
    EXPECT_EQ(white(), "Look out for powerup crates!");
    EXPECT_EQ(yellow(), "Smash them for a special boost!");
    for (engine::Entity* column : t.scene().findAllWithTag("block"))
        EXPECT_TRUE(column->get<Tiling>()->hasATopBuddy) << "the columns stop growing";
    engine::Entity* crate = lessons().pt07_block.get();
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(crate->position().y, 5 + 16);
    t.scene().destroy(crate);  // smashed, or lost in the lava: the same
    t.frames(1);
    EXPECT_EQ(lessons().currentStage, 8);
}

TEST_F(TutorialTest, TheEndClearsTheTutorialsCoinsFadesAndStartsARunNineSecondsLater) {
    load(8);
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
    EXPECT_EQ(t.scene().activeSceneName(), "Inline");
    t.seconds(0.2f);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
    EXPECT_TRUE(GameManager::startNextGameInstantly);
}

TEST_F(TutorialTest, TheHintShowsAfterFifteenQuietSecondsAndNeverOnceThePlayerSteers) {
    struct Case {
        float steerAt;  // seconds; negative: never
        bool shownAt16;
    };
    for (const Case& c : {Case{-1, true}, Case{10, false}}) {
        GameManager::resetProcessState();
        TestGame g;
        g.loadInline(R"({ "entities": [ { "name": "Player", "tag": "Player" },
            { "name": "Hint", "active": false },
            { "name": "Hinter", "components": [ { "type": "EnableTutorial", "tutorial": "@Hint" } ] } ] })");
        PlayerController& pc = g.entity("Player").add<PlayerController>();
        engine::Entity* hint = nullptr;
        for (engine::Entity* e : g.scene().roots())
            if (e->name() == "Hint") hint = e;
        ASSERT_NE(hint, nullptr);
        if (c.steerAt >= 0) {
            g.seconds(c.steerAt);
            pc.moveXBounded = 1;
            g.frames(1);
            pc.moveXBounded = 0;
        }
        g.seconds(16 - (c.steerAt >= 0 ? c.steerAt : 0));
        EXPECT_EQ(hint->activeSelf(), c.shownAt16) << "steering at " << c.steerAt;
    }
}

}  // namespace

namespace {

// The real scenes: the finished tutorial hands over to a run of the main
// level that is already going, with the flag that asked for it cleared.
TEST(TutorialScene, TheFinishedTutorialLandsInARunningMainLevel) {
    GameManager::resetProcessState();
    TestGame t;
    t.loadDataScene("Tutorial");
    t.frames(1);
    EXPECT_EQ(t.component<engine::Label>("TutorialCanvas/White").text, "Quimbly follows your finger!");
    t.component<Tutorial>("Lessons").currentStage = 8;
    t.seconds(9.2f);
    EXPECT_EQ(t.scene().activeSceneName(), "MainLevel");
    t.frames(1);
    engine::Entity* character = t.scene().findWithTag("Player");
    ASSERT_NE(character, nullptr) << "the run has begun: the character is in play";
    EXPECT_TRUE(character->activeInHierarchy());
    EXPECT_FALSE(GameManager::startNextGameInstantly);
    GameManager::resetProcessState();
}

// The real tutorial: the lesson lines glide down into their places when it
// opens, the yellow one always below the white one, and stay there.
TEST(TutorialScene, TheLessonLinesGlideDownIntoPlaceAndStop) {
    GameManager::resetProcessState();
    TestGame t;
    t.loadDataScene("Tutorial");
    const auto heights = [&] {
        return std::pair{t.entity("TutorialCanvas/White").localPosition().y,
                         t.entity("TutorialCanvas/Yellow").localPosition().y};
    };
    t.frames(1);
    const auto [white0, yellow0] = heights();
    EXPECT_GT(white0, 185) << "the white line starts above its place";
    for (int i = 0; i < 240; ++i) {  // some four seconds
        t.frames(1);
        const auto [white, yellow] = heights();
        ASSERT_GT(white, yellow) << "the lines crossed at frame " << i;
    }
    const auto [white, yellow] = heights();
    EXPECT_NEAR(white, 185, 0.01f);
    EXPECT_NEAR(yellow, 120, 0.01f);
    EXPECT_FALSE(t.component<Korvo::UI::PauseMenuMove>("TutorialCanvas/WhiteSlot").triggerMovement);
    GameManager::resetProcessState();
}

}  // namespace
