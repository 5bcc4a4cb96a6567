// The climbing bot plays the playground as a player would, through the input
// state alone: it climbs, it pays for a revive when it can, and a run it
// plays can be recorded and replayed by the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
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

// ---- its index of the boxes ------------------------------------------------------------------

// A fixed stream of pseudo-random numbers, the same on every machine.
class Draws {
public:
    explicit Draws(uint64_t seed) : state_(seed) {}
    float between(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

private:
    uint64_t state_;
};

struct Block {
    float x, y, w, h, degrees;
};

std::string blockEntity(const Block& b, const std::string& name, const char* tag = "block") {
    return std::string(R"(, { "name": ")") + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(b.x) +
           ", " + std::to_string(b.y) + R"(], "rotation": )" + std::to_string(b.degrees) +
           R"(, "components": [ { "type": "Body", "kind": "static" }, { "type": "BoxCollider", "size": [)" +
           std::to_string(b.w) + ", " + std::to_string(b.h) + "] } ] }";
}

// The questions the bot asks most, answered through its index of the boxes
// by columns and rows, against every box asked in turn: a pile of upright
// and turned blocks, some far out of sight, in a shaft between two walls
// that reach over every row.
TEST(BotSurroundings, IndexedQuestionsAnswerAsEveryBoxWould) {
    Draws draw(7);
    std::string entities = R"({ "name": "Watcher" })";
    entities += blockEntity({-6.5f, 9980, 4, 20000, 0}, "LeftWall", "BlockEdge");
    entities += blockEntity({6.5f, 9980, 4, 20000, 0}, "RightWall", "BlockEdge");
    for (int i = 0; i < 60; ++i) {
        const float turn = i % 3 == 0 ? 0 : i % 7 == 0 ? 90 : draw.between(-50, 50);
        entities += blockEntity({draw.between(-4, 4), draw.between(-20, 24), draw.between(0.3f, 3), draw.between(0.3f, 2), turn},
                                "Block" + std::to_string(i));
    }
    quimbly::test::TestGame game;
    game.loadInline(R"({ "entities": [)" + entities + "] }");
    const engine::Vec2 around{0, 2};
    constexpr float kRange = 14;
    quimbly::BotSurroundings seen;
    seen.read(game.scene(), game.entity("Watcher"), around, kRange);
    const std::vector<quimbly::BotBox>& boxes = seen.boxes();
    ASSERT_GT(boxes.size(), 30u) << "most of the pile is in sight";
    ASSERT_LT(boxes.size(), 62u) << "what lies beyond the range is left out";

    struct Shape {
        const char* what;
        float w, h;
    };
    const Shape shapes[] = {
        {"a walk along a level", 3.5f, 1.05f}, {"the room over a spot", 0.6f, 1.18f}, {"a side", 0.58f, 0.8f},
        {"a sliver", 0.005f, 1.0f},            {"a wide flat strip", 9, 0.01f},      {"most of the shaft", 12, 30},
        {"a point", 0, 0},
    };
    for (const Shape& shape : shapes) {
        for (int i = 0; i < 400; ++i) {
            const float x = draw.between(-7, 7), y = draw.between(-16, 20);
            const quimbly::BotBox area{{x, y}, {x + shape.w, y + shape.h}};
            const bool free = std::none_of(boxes.begin(), boxes.end(), [&](const quimbly::BotBox& b) { return b.reaches(area, 0.01f); });
            ASSERT_EQ(seen.isFree(area), free) << shape.what << " at " << x << ", " << y;
        }
    }
    // Ceilings over columns of a character's width and others, from the
    // feet up, up to a limit high above or close by.
    for (int i = 0; i < 2000; ++i) {
        const float width = i % 4 == 0 ? draw.between(0, 3) : 0.5f;
        const float x0 = draw.between(-7, 7), y = draw.between(-16, 20);
        const float limit = y + (i % 5 == 0 ? draw.between(-1, 2) : 28);
        float lowest = limit;
        for (const quimbly::BotBox& b : boxes) {
            const std::optional<quimbly::BotSpan> span = b.over(x0, x0 + width);
            if (span && span->low >= y && span->low < lowest) lowest = span->low;
        }
        ASSERT_EQ(seen.ceilingAbove(x0, x0 + width, y, limit), lowest) << x0 << " to " << x0 + width << " above " << y;
    }
}

// A block's hazard is remembered while it stays in sight: a block that comes
// where a lava block was is a new block, and is seen as it is.
TEST(BotSurroundings, StandsOnlyOnBlocksThatNeitherBurnNorSpike) {
    const auto scene = [](const char* kind) {
        std::string block = R"({ "name": "Block", "tag": "block", "position": [0, 0], "components": [
            { "type": "Body", "kind": "static" }, { "type": "BoxCollider", "size": [2, 1] })";
        if (std::string(kind) == "lava") block += R"(, { "type": "LavaBlock" })";
        block += " ]";
        if (std::string(kind) == "spikes") block += R"(, "children": [ { "name": "Spikes", "tag": "spikes" } ])";
        return R"({ "entities": [ { "name": "Watcher" }, )" + block + " } ] }";
    };
    struct Case {
        const char* kind;
        bool standable;
    };
    const Case cases[] = {{"lava", false}, {"plain", true}, {"spikes", false}, {"plain", true}};
    quimbly::test::TestGame game;
    quimbly::BotSurroundings seen;  // one for all: what it remembers must not outlive a block
    for (const Case& c : cases) {
        game.loadInline(scene(c.kind));
        for (int frame = 0; frame < 3; ++frame) {
            seen.read(game.scene(), game.entity("Watcher"), {0, 0}, 14);
            ASSERT_EQ(seen.boxes().size(), 1u) << c.kind;
            EXPECT_EQ(seen.boxes()[0].standable, c.standable) << c.kind << ", frame " << frame;
            game.frames(1);
        }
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

// The same questions of one box worked out plainly in double precision: the
// box cut down to the area (shrunk by the margin), or to the column. A case
// whose answer changes when the area moves by a thousandth is left out.
namespace exact {

struct Point {
    double x, y;
};

std::vector<Point> cut(const std::vector<Point>& poly, bool alongX, double at, bool keepAbove) {
    std::vector<Point> out;
    const auto inside = [&](Point p) { return keepAbove ? (alongX ? p.x : p.y) >= at : (alongX ? p.x : p.y) <= at; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const double t = (at - (alongX ? a.x : a.y)) / ((alongX ? b.x : b.y) - (alongX ? a.x : a.y));
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

std::vector<Point> cornersOf(const quimbly::BotBox& box) {
    std::vector<Point> poly;
    for (const engine::Vec2& c : box.corners) poly.push_back({c.x, c.y});
    return poly;
}

double areaOf(const std::vector<Point>& poly) {
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// How much of the box lies in the area shrunk by `inset` on every side.
double overlap(const quimbly::BotBox& box, const quimbly::BotBox& area, double inset) {
    std::vector<Point> poly = cornersOf(box);
    poly = cut(poly, true, area.min.x + inset, true);
    poly = cut(poly, true, area.max.x - inset, false);
    poly = cut(poly, false, area.min.y + inset, true);
    poly = cut(poly, false, area.max.y - inset, false);
    return poly.size() >= 3 ? areaOf(poly) : 0;
}

// Reaches the area, or not, or too close to tell.
std::optional<bool> reaches(const quimbly::BotBox& box, const quimbly::BotBox& area, double margin) {
    if (area.max.x - area.min.x < 2 * margin + 2e-3 || area.max.y - area.min.y < 2 * margin + 2e-3) {
        if (area.max.x - area.min.x < 2 * margin - 2e-3 || area.max.y - area.min.y < 2 * margin - 2e-3) return false;
        return std::nullopt;
    }
    if (overlap(box, area, margin + 1e-3) > 1e-9) return true;
    if (overlap(box, area, margin - 1e-3) == 0) return false;
    return std::nullopt;
}

std::optional<std::pair<double, double>> spanOver(const quimbly::BotBox& box, double x0, double x1) {
    std::vector<Point> poly = cut(cut(cornersOf(box), true, x0, true), true, x1, false);
    if (poly.empty()) return std::nullopt;
    std::pair<double, double> span{poly[0].y, poly[0].y};
    for (const Point& p : poly) span = {std::min(span.first, p.y), std::max(span.second, p.y)};
    return span;
}

}  // namespace exact

// The quick answers for upright boxes, for turned boxes clear of an area or
// well into it, and for the span over a column agree with the boxes cut
// exactly: upright, turned a little, a lot or a right angle, near the ground
// and 500 units up, asked about areas of every size down to ones narrower
// than the margin.
TEST(BotBox, QuickAnswersAgreeWithCuttingTheBoxExactly) {
    Draws draw(11);
    int reached = 0, missed = 0, asked = 0;
    for (int i = 0; i < 3000; ++i) {
        const float height = i % 2 == 0 ? 0 : 500;
        const float turn = i % 4 == 0 ? 0 : i % 9 == 0 ? 90 : i % 11 == 0 ? 180 : i % 13 == 0 ? 0.001f : draw.between(-60, 60);
        const quimbly::BotBox box = quimbly::BotBox::turned({draw.between(-2, 2), height + draw.between(-2, 2)},
                                                            {draw.between(0.05f, 1.5f), draw.between(0.05f, 1.5f)}, turn);
        for (int j = 0; j < 8; ++j) {
            const float w = j == 0 ? 0.015f : j == 1 ? 0 : draw.between(0.02f, 3), h = j == 2 ? 0.01f : draw.between(0.02f, 3);
            const engine::Vec2 lo{draw.between(-4, 3), height + draw.between(-4, 3)};
            const quimbly::BotBox area{lo, {lo.x + w, lo.y + h}};
            const std::optional<bool> truth = exact::reaches(box, area, 0.01);
            if (truth) {
                ASSERT_EQ(box.reaches(area, 0.01f), *truth) << "turned " << turn << ", case " << i << "." << j;
                (*truth ? reached : missed) += 1;
            }
            const float x0 = lo.x, x1 = lo.x + (j % 2 == 0 ? 0.36f : w + 0.002f);
            const auto span = exact::spanOver(box, x0, x1);
            const auto inner = exact::spanOver(box, x0 + 1e-3, x1 - 1e-3), outer = exact::spanOver(box, x0 - 1e-3, x1 + 1e-3);
            if (inner.has_value() != outer.has_value()) continue;  // a column along its very side
            const std::optional<quimbly::BotSpan> got = box.over(x0, x1);
            ASSERT_EQ(got.has_value(), span.has_value()) << "turned " << turn << ", case " << i << "." << j;
            if (!got) continue;
            EXPECT_NEAR(got->low, span->first, 1e-3) << "turned " << turn << ", case " << i << "." << j;
            EXPECT_NEAR(got->high, span->second, 1e-3) << "turned " << turn << ", case " << i << "." << j;
            ++asked;
        }
    }
    EXPECT_GT(reached, 1000) << "the table reaches into areas often";
    EXPECT_GT(missed, 1000) << "and misses them often";
    EXPECT_GT(asked, 1000) << "columns over the box";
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
