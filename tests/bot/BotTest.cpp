// The climbing bot plays the playground as a player would, through the input
// state alone: it climbs, it pays for a revive when it can, and a run it
// plays can be recorded and replayed by the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bot/BotSurroundings.hpp"
#include "bot/ClimbingBot.hpp"
#include "core/GameManager.hpp"
#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "player/PlayerController.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"

namespace fs = std::filesystem;

namespace {

class Bot : public ::testing::Test {
protected:
    Bot() {
        resetProcessState();
        t.loadDataScene("Playground");
        t.game().setInputSource(&bot);
    }
    ~Bot() override { resetProcessState(); }
    static void resetProcessState() {
        Korvo::GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
    }

    engine::Entity& character() { return t.entity("Player"); }
    PlayerController& controller() { return t.component<PlayerController>("Player"); }
    Korvo::UI::Korvo_UI_Purgatory& continueScreen() {
        return *t.scene().findWithTag("Purgatory")->get<Korvo::UI::Korvo_UI_Purgatory>();
    }
    // Plays `seconds` of real time; returns the highest the feet came.
    float play(float seconds) {
        float best = character().position().y;
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            t.frames(1);
            best = std::max(best, character().position().y);
        }
        return best;
    }

    quimbly::test::TestGame t;
    quimbly::ClimbingBot bot{t.game()};
};

TEST_F(Bot, ClimbsAboveTenMetresOfThePlaygroundWithinTwentySeconds) {
    const float best = play(20);
    EXPECT_GT(best, 10) << "the feet's best height";
    EXPECT_GE(Korvo::GameManager::score, 10) << "the run's score follows the climb";
    EXPECT_FALSE(controller().playerIsDead);
}

// The first revive costs 50: with the wallet full the bot taps the coin
// button as soon as the continue screen is up; with too few coins it leaves
// the screen alone.
TEST_F(Bot, TapsTheCoinReviveOnlyWhenItCanPay) {
    struct Case {
        int stored;
        bool revived;
    };
    const Case cases[] = {{500, true}, {10, false}};
    for (const Case& c : cases) {
        resetProcessState();
        t.loadDataScene("Playground");
        quimbly::ClimbingBot fresh(t.game());
        t.game().setInputSource(&fresh);
        t.store().setInt("Coins", c.stored);
        play(2);
        const float heightAtDeath = character().position().y;
        controller().Death("Lava");
        play(1.2f);  // one real second of dying, then the screen
        ASSERT_TRUE(continueScreen().gameIsPaused || !controller().playerIsDead) << "the continue screen opened";
        play(1);

        EXPECT_EQ(!controller().playerIsDead, c.revived) << c.stored;
        EXPECT_EQ(fresh.reviveTaps(), c.revived ? 1 : 0) << c.stored;
        if (c.revived) {
            EXPECT_EQ(t.store().getInt("Coins", 0), c.stored - 50);
            EXPECT_FLOAT_EQ(t.time().timeScale, 1);
            EXPECT_EQ(controller().deaths, 0);
            EXPECT_GT(play(2), heightAtDeath + 4) << "up again with the revive's jetpack";
        } else {
            EXPECT_TRUE(continueScreen().gameIsPaused) << "still counting down";
            EXPECT_EQ(t.store().getInt("Coins", 0), c.stored);
        }
        t.game().setInputSource(&bot);
    }
}

// ---- what it sees ------------------------------------------------------------------------------

// A falling block comes to rest on the highest top its column overlaps, not
// on one it only grazes, and on a block falling below it once that has landed.
TEST(BotSurroundings, PredictsWhereAFallingBlockComesToRest) {
    struct Box {
        float x, y, w, h;  // centre and size
    };
    struct Case {
        const char* name;
        std::vector<Box> resting;
        std::vector<Box> falling;  // the last one is the one asked about
        float landsAt;
    };
    const Case cases[] = {
        {"the higher of two tops under it", {{0, 0.5f, 4, 1}, {0.8f, 1.5f, 1, 1}}, {{0.3f, 8, 1.2f, 1}}, 2},
        {"past a corner it only grazes", {{0, 0.5f, 4, 1}, {-1.48f, 2, 1, 2}}, {{0, 8, 2, 1}}, 1},
        {"on a block falling below it", {{0, 0.5f, 4, 1}}, {{0, 4, 1, 1}, {0.2f, 8, 1, 0.5f}}, 2},
        {"beside a block falling elsewhere", {{0, 0.5f, 4, 1}}, {{-1.5f, 4, 1, 1}, {0.5f, 8, 1, 0.5f}}, 1},
    };
    for (const Case& c : cases) {
        std::string entities = R"({ "name": "Watcher" })";
        const auto add = [&entities](const Box& b, const char* name, const char* kind) {
            entities += std::string(R"(, { "name": ")") + name + R"(", "tag": "block", "position": [)" +
                        std::to_string(b.x) + ", " + std::to_string(b.y) + R"(], "components": [
                { "type": "Body", "kind": ")" + kind + R"(", "gravityScale": 0 },
                { "type": "BoxCollider", "size": [)" + std::to_string(b.w) + ", " + std::to_string(b.h) + "] } ] }";
        };
        for (const Box& b : c.resting) add(b, "Resting", "static");
        for (std::size_t i = 0; i < c.falling.size(); ++i) add(c.falling[i], ("Falling" + std::to_string(i)).c_str(), "dynamic");
        quimbly::test::TestGame game;
        game.loadInline(R"({ "entities": [)" + entities + "] }");
        for (std::size_t i = 0; i < c.falling.size(); ++i)
            game.entity("Falling" + std::to_string(i)).get<engine::Body>()->setVelocity({0, -15});

        quimbly::BotSurroundings around;
        around.read(game.scene(), game.entity("Watcher"), {0, 4}, 14);
        const Box& asked = c.falling.back();
        const auto it = std::find_if(around.boxes().begin(), around.boxes().end(), [&asked](const quimbly::BotBox& b) {
            return b.falling && std::fabs(b.min.y - (asked.y - 0.5f * asked.h)) < 0.01f;
        });
        ASSERT_NE(it, around.boxes().end()) << c.name;
        EXPECT_NEAR(it->landsAt, c.landsAt, 0.01f) << c.name;
    }
}

// ---- what the bot sees of a tilted block ------------------------------------------------------

// A 2 x 1 block turned 30 degrees counter-clockwise about the origin: its top
// rises to the right along y = tan 30 (x + 1), its underside along
// y = tan 30 (x - 1). The box around it reaches y = +-0.933, higher and lower
// than the block is over most columns.
TEST(BotBox, TiltedBlockSpansOnlyItsOwnSlopeOverAColumn) {
    const quimbly::BotBox block = quimbly::BotBox::turned({0, 0}, {1, 0.5f}, 30);
    constexpr float kTan30 = 0.57735f;
    struct Case {
        float x0, x1;
        float low, high;
    };
    const Case cases[] = {
        {-0.05f, 0.05f, kTan30 * (-0.05f - 1), kTan30 * (0.05f + 1)},  // the middle: both faces slope
        {0.5f, 0.6f, kTan30 * (0.5f - 1), kTan30 * (0.6f + 1)},
        // the low end: below the left corner (-1.116, -0.067) its steep face drops at 60 degrees
        {-1.0f, -0.9f, -0.067f - 1.732f * (-0.9f + 1.116f), kTan30 * (-0.9f + 1)},
        {0.5f, 3.0f, kTan30 * (0.5f - 1), 0.933f},  // past the top corner
    };
    for (const Case& c : cases) {
        const auto span = block.over(c.x0, c.x1);
        ASSERT_TRUE(span.has_value()) << c.x0;
        EXPECT_NEAR(span->low, c.low, 0.01f) << c.x0;
        EXPECT_NEAR(span->high, c.high, 0.01f) << c.x0;
    }
    EXPECT_FALSE(block.over(1.2f, 2.0f).has_value()) << "beyond its side";
    EXPECT_NEAR(block.max.y, 0.933f, 0.01f);
    EXPECT_NEAR(block.min.x, -1.116f, 0.01f);
}

TEST(BotBox, ReachesAnAreaOnlyWhereTheTiltedBlockIs) {
    const quimbly::BotBox block = quimbly::BotBox::turned({0, 0}, {1, 0.5f}, 30);
    struct Case {
        engine::Vec2 lo, hi;
        bool reached;
        const char* what;
    };
    const Case cases[] = {
        {{-0.1f, -0.1f}, {0.1f, 0.1f}, true, "its middle"},
        {{0.9f, 0.7f}, {1.1f, 0.9f}, false, "the corner of the box around it, off the block"},
        {{-1.1f, 0.3f}, {-0.6f, 0.9f}, false, "above its low end"},
        {{0.2f, 0.5f}, {0.4f, 0.9f}, true, "across its top face"},
        {{2.0f, -1.0f}, {3.0f, 1.0f}, false, "beside it"},
    };
    for (const Case& c : cases) EXPECT_EQ(block.reaches(quimbly::BotBox{c.lo, c.hi}), c.reached) << c.what;

    // An upright block touched along its edge only does not reach the area.
    const quimbly::BotBox upright{{0, 0}, {2, 1}};
    EXPECT_FALSE(upright.reaches(quimbly::BotBox{{0.5f, 1.0f}, {1.0f, 2.0f}}, 0.01f));
    EXPECT_TRUE(upright.reaches(quimbly::BotBox{{0.5f, 0.9f}, {1.0f, 2.0f}}, 0.01f));
}

// ---- through the program ----------------------------------------------------------------------

using quimbly::test::ProgramRun;
using quimbly::test::runQuimbly;
using quimbly::test::statsLine;

class BotProgram : public quimbly::test::ProgramFolder {
protected:
    std::string profile(const std::string& name) const { return profileArg(name); }
};

TEST_F(BotProgram, BotRunRecordedReplaysToTheSameClimb) {
    const std::string recording = (dir_ / "run.json").string();
    const ProgramRun played = runQuimbly("--headless --scene Playground --bot --seed 5 --frames 900 --stats --record " +
                                         recording + " " + profile("a.sqlite3"));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_GE(std::stoi(statsLine(played.output, "score")), 8) << played.output;
    EXPECT_EQ(statsLine(played.output, "deaths"), "0");
    EXPECT_EQ(statsLine(played.output, "time scale"), "1");

    const ProgramRun replayed = runQuimbly("--replay " + recording + " --stats " + profile("b.sqlite3"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    for (const char* name : {"score", "highScore", "run coins", "stored coins", "player position"})
        EXPECT_EQ(statsLine(replayed.output, name), statsLine(played.output, name)) << name;
}

TEST_F(BotProgram, BotAndReplayTogetherAreRefused) {
    const ProgramRun r = runQuimbly("--bot --replay nowhere.json " + profile("c.sqlite3"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--bot and --replay"), std::string::npos) << r.output;
}

TEST_F(BotProgram, BotStatsSayNoneWithoutACharacter) {
    const ProgramRun r = runQuimbly("--headless --scene Showcase --frames 3 --stats " + profile("d.sqlite3"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(statsLine(r.output, "deaths"), "none");
    EXPECT_EQ(statsLine(r.output, "player position"), "none");
    EXPECT_EQ(statsLine(r.output, "score"), "0");
}

}  // namespace
