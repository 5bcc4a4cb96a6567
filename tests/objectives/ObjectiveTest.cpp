// The objectives: the board refilling itself to three from the list of
// eight, each kind's title, description and progress, the award paid once
// into the banked coins, rocks counted from the blocks the player breaks,
// and a new start of the game with an empty board.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameManager.hpp"
#include "objectives/CoinCollection.hpp"
#include "objectives/HeightObjective.hpp"
#include "objectives/Objective.hpp"
#include "objectives/Rock_Objective.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "support/SoundLog.hpp"
#include "support/TestGame.hpp"
#include "world/block.hpp"

using Korvo::GameManager;
using quimbly::test::SoundLog;
using quimbly::test::TestGame;

namespace {

// The coin quest test counts how often this event starts, to show that completing a quest sounds
// it once and not again in later frames.
const char* const kNewPR = "event:/General SFX/NewPR";

// The board and its three factories sit on one entity, so every test reaches them through
// holder(). Loaded by itself this gives a board that fills, but no character, height reference or
// confetti.
const std::string kManager = R"({ "name": "GameManager", "tag": "GameManager", "components": [
    { "type": "GameManager" }, { "type": "AnalyticsEventTracker" },
    { "type": "Objective" }, { "type": "CoinCollection" }, { "type": "HeightObjective" },
    { "type": "Rock_Objective" } ] })";
const std::string kPlayer = R"({ "name": "Player", "tag": "Player", "position": [0, 0] })";
const std::string kHeight = R"({ "name": "Height", "tag": "Height", "position": [0, -1] })";
// With playOnStart off, a confetti found playing must have been started by a quest, which is what
// confettiPlayed relies on.
std::string confetti(int n) {
    return R"({ "name": "Confetti)" + std::to_string(n) + R"(", "tag": "Confetti)" + std::to_string(n) +
           R"(", "components": [ { "type": "ParticleEffect", "playOnStart": false, "looping": false } ] })";
}

// GameManager keeps coins, stocks and totals in statics that outlive a scene, so they are reset on
// both sides of each test. The constructor's reset runs after the member t is built, and the
// destructor's runs before t is torn down.
class ObjectiveTest : public ::testing::Test {
protected:
    ObjectiveTest() { GameManager::resetProcessState(); }
    ~ObjectiveTest() override { GameManager::resetProcessState(); }

    // Joins the entities into one JSON list. The comma goes in front of each entry except the
    // first, so one entity or several both give valid JSON.
    void load(const std::vector<std::string>& entities) {
        std::string list;
        for (const std::string& e : entities) list += (list.empty() ? "" : ",") + e;
        t.loadInline(R"({ "entities": [)" + list + "] }");
    }
    // A scene with everything the kinds look for, and a board of one quest made by hand.
    void loadFull() { load({kManager, kPlayer, kHeight, confetti(1), confetti(2)}); }
    engine::Entity& holder() { return t.entity("GameManager"); }
    // Returns a vector by value, good for looking at the board. To remove quests a test must go
    // through boardHolder(...)->ActiveObjectives, since erasing from this copy would leave the
    // board as it was.
    std::vector<Objective*> board() { return Objective::board(holder()); }
    // Holds the board at what the test puts on it: a full board draws nothing.
    void fillBoardWithDummies(int n) {
        // A goal of a million is out of reach in these tests and the award is 0, so a dummy takes
        // up a place without touching the wallet. Two dummies plus the quest under test make a
        // full board of three.
        for (int i = 0; i < n; ++i) holder().get<Rock_Objective>()->Create_Rock_Objective(1000000, 0);
    }
    // This accessor and the two below dereference the component without a check, so a scene
    // containing kManager must be loaded first.
    CoinCollection& coins() { return *holder().get<CoinCollection>(); }
    HeightObjective& heights() { return *holder().get<HeightObjective>(); }
    Rock_Objective& rocks() { return *holder().get<Rock_Objective>(); }
    bool confettiPlayed(int n) {
        return t.component<engine::ParticleEffect>("Confetti" + std::to_string(n)).isPlaying();
    }

    TestGame t;
};

// ---- the board ---------------------------------------------------------------------------------

TEST_F(ObjectiveTest, AnEmptyBoardFillsToThreeOneAFrameWithRowsOfTheListOfEight) {
    // Each row is tag, goal and award. The test asks whether a drawn quest is in this set, not
    // which one it is, so it holds whatever the draw picks, repeats included.
    const std::set<std::tuple<std::string, int, int>> list = {
        {"Coin", 25, 10},   {"Coin", 50, 25},  {"Height", 100, 25}, {"Height", 500, 150},
        {"Rock", 50, 10},   {"Rock", 75, 20},  {"Rock", 100, 30},   {"Height", 1000, 300},
    };
    load({kManager});
    EXPECT_TRUE(board().empty());
    for (int frame = 1; frame <= 3; ++frame) {
        t.frames(1);
        EXPECT_EQ(board().size(), static_cast<size_t>(frame)) << "after frame " << frame;
    }
    // Ten more frames would show a board that kept on drawing past three.
    t.frames(10);
    ASSERT_EQ(board().size(), 3u);
    for (Objective* q : board()) {
        EXPECT_TRUE(list.contains({q->ObjectiveTag, q->ObjectiveAmount, q->CoinAward}))
            << q->ObjectiveTag << " " << q->ObjectiveAmount << " " << q->CoinAward;
        EXPECT_TRUE(q->Active);
        EXPECT_EQ(q->CurrentAmount, 0);
    }
}

// Each pass runs a frame, which draws one quest onto the empty board, notes it and claims it, so
// the board is empty again for the next pass. Tag and goal are enough to tell the eight rows
// apart, so the award is left out.
TEST_F(ObjectiveTest, EveryRowOfTheListIsDrawnInTime) {
    std::set<std::pair<std::string, int>> seen;
    load({kManager});
    // The draw's order is not fixed, so the loop stops as soon as all eight rows are seen and
    // gives up after 400 draws.
    for (int claim = 0; claim < 400 && seen.size() < 8; ++claim) {
        t.frames(1);
        // This is the component that owns the list, not a quest on the board. The frame just run
        // has put a quest there, so the erase of begin() below has something to remove.
        Objective* first = Objective::boardHolder(holder());
        for (Objective* q : board()) seen.insert({q->ObjectiveTag, q->ObjectiveAmount});
        // Claim the oldest, as the board's claim button would.
        first->ActiveObjectives.erase(first->ActiveObjectives.begin());
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(ObjectiveTest, ABoardOfMoreThanThreeDrawsNothingUntilClaimsBringItToTwo) {
    load({kManager});
    t.frames(1);  // the factories have started
    // Removes the quest drawn in the first frame, so that the four dummies are the whole board and
    // the counts below are exact.
    Objective::boardHolder(holder())->ActiveObjectives.clear();
    fillBoardWithDummies(4);
    t.frames(5);
    EXPECT_EQ(board().size(), 4u);
    // Taken by reference, because the erases must change the board itself.
    auto& list = Objective::boardHolder(holder())->ActiveObjectives;
    list.erase(list.begin());
    t.frames(5);
    EXPECT_EQ(board().size(), 3u);
    // Two claims at once take the board from three to one. It then refills over two frames, to two
    // and then three, and not in one go.
    list.erase(list.begin(), list.begin() + 2);
    t.frames(1);
    EXPECT_EQ(board().size(), 2u);  // the frame's one draw comes after the claim's frame
    t.frames(1);
    EXPECT_EQ(board().size(), 3u);
}

// ---- the kinds ---------------------------------------------------------------------------------

TEST_F(ObjectiveTest, EachKindIsMadeWithItsTagTitleAndDescription) {
    load({kManager});
    t.frames(1);
    struct Case {
        const char* kind;
        int goal;
        const char* tag;
        const char* title;
        const char* description;
    };
    // The heights 999 and 1000 stand on either side of the point where the title changes. The
    // award of 7 is in no row of the list, so finding it in the quest shows that the argument was
    // passed through.
    const Case cases[] = {
        {"coins", 25, "Coin", "Coin Collecting", "Collect 25 coins in a single run."},
        {"height", 999, "Height", "Reaching New Heights", "Reach a height of 999 meters in a single run."},
        {"height", 1000, "Height", "Reaching the Heavens", "Reach a height of 1000 meters in a single run."},
        {"rocks", 75, "Rock", "Mining Away", "Break 75 rocks in a single run."},
    };
    for (const Case& c : cases) {
        // A std::string, so that the comparisons below compare text and not the addresses of two
        // literals.
        const std::string kind = c.kind;
        // The casts give the three branches the one type that a conditional expression needs.
        Objective& q = kind == "coins"    ? static_cast<Objective&>(coins().CreateCoinObjective(c.goal, 7))
                       : kind == "height" ? static_cast<Objective&>(heights().CreateHeightObjective(c.goal, 7))
                                          : static_cast<Objective&>(rocks().Create_Rock_Objective(c.goal, 7));
        EXPECT_EQ(q.ObjectiveTag, c.tag) << c.kind << " " << c.goal;
        EXPECT_EQ(q.ObjectiveName, c.title) << c.kind << " " << c.goal;
        EXPECT_EQ(q.ObjectiveType, c.description) << c.kind << " " << c.goal;
        EXPECT_EQ(q.ObjectiveAmount, c.goal);
        EXPECT_EQ(q.CoinAward, 7);
        // No frame runs inside the loop, so no draw can slip in behind the quest just made.
        EXPECT_EQ(board().back(), &q) << "appended to the board";
    }
}

TEST_F(ObjectiveTest, ACoinQuestPaysOnceTheFrameTheRunReachesItsGoalAndStaysComplete) {
    SoundLog sounds(t, {kNewPR});
    loadFull();
    // The wallet is set in the profile and in the static total alike, because the award has to
    // show up in both: 100 + 10 = 110.
    t.store().setInt("Coins", 100);
    GameManager::coinsTotal = 100;
    t.frames(1);
    // A randomly drawn quest could also reach its goal here, such as the list's own 25 coin row,
    // and pay a second award. Clearing it and filling up with dummies leaves q as the one quest
    // that can pay.
    Objective::boardHolder(holder())->ActiveObjectives.clear();
    fillBoardWithDummies(2);
    Objective& q = coins().CreateCoinObjective(25, 10);

    // One below the goal: progress is shown, but nothing is paid or played.
    GameManager::coins = 24;
    t.frames(1);
    EXPECT_EQ(q.CurrentAmount, 24);
    EXPECT_TRUE(q.Active);
    EXPECT_EQ(sounds.started(kNewPR), 0);

    GameManager::coins = 25;
    t.frames(1);
    EXPECT_FALSE(q.Active);
    EXPECT_EQ(q.ObjectiveType, "Objective Complete!");
    EXPECT_EQ(GameManager::coinsTotal, 110);
    EXPECT_EQ(t.store().getInt("Coins"), 110);
    EXPECT_EQ(sounds.started(kNewPR), 1);
    EXPECT_TRUE(confettiPlayed(1));
    EXPECT_TRUE(confettiPlayed(2));

    // The count falls back to 0 and then passes the goal of 25 a second time. The quest is already
    // complete, so total, profile and sound count must all stay put.
    GameManager::coins = 0;  // the next run
    t.frames(3);
    GameManager::coins = 40;
    t.frames(3);
    EXPECT_EQ(q.ObjectiveType, "Objective Complete!");
    EXPECT_EQ(GameManager::coinsTotal, 110);
    EXPECT_EQ(t.store().getInt("Coins"), 110);
    EXPECT_EQ(sounds.started(kNewPR), 1);
}

TEST_F(ObjectiveTest, AnAwardNearTheTopOfTheWalletSaturatesInsteadOfWrapping) {
    loadFull();
    t.store().setInt("Coins", 2147483600);
    GameManager::coinsTotal = 2147483600;
    t.frames(1);
    // A goal of 0 is met without a coin, so the next frame pays. The wallet has room for 47 more
    // before the int limit, and the award is 1000, so the sum has to stop at 2147483647.
    coins().CreateCoinObjective(0, 1000);
    t.frames(1);
    EXPECT_EQ(t.store().getInt("Coins"), 2147483647);
    EXPECT_EQ(GameManager::coinsTotal, 2147483647);
}

// The distance from the "Height" entity (at y = -1) to the character, rounded half to even.
TEST_F(ObjectiveTest, HeightProgressIsTheRoundedDistanceAndCompletesAtTheGoal) {
    loadFull();
    t.frames(1);
    Objective::boardHolder(holder())->ActiveObjectives.clear();
    fillBoardWithDummies(2);
    Objective& q = heights().CreateHeightObjective(100, 25);
    struct Step {
        float y;
        int progress;
        bool active;
    };
    // With the reference at -1 the distances are 10.5, 11.5, 99.5 and 4. Half to even gives 10, 12
    // and 100, where rounding half up would give 11 for the first. The last step shows progress
    // still following the character down while the quest stays complete.
    const Step steps[] = {{9.5f, 10, true}, {10.5f, 12, true}, {98.5f, 100, false}, {3.0f, 4, false}};
    for (const Step& s : steps) {
        t.entity("Player").setPosition({0, s.y, 0});
        t.frames(1);
        EXPECT_EQ(q.CurrentAmount, s.progress) << "at y " << s.y;
        EXPECT_EQ(q.Active, s.active) << "at y " << s.y;
    }
    // The award was paid at the third step, and the fourth adds nothing.
    EXPECT_EQ(t.store().getInt("Coins"), 25);
}

TEST_F(ObjectiveTest, HeightQuestsNeedTheReferenceAndTheConfettiAndKeepTheirCountWithoutTheCharacter) {
    struct Case {
        const char* what;
        std::vector<std::string> scene;
        int progress;  // after standing at y = 199 (200 from the reference)
        bool completes;
    };
    // Without the reference there is no distance, so progress stays 0. Without confetti the count
    // reaches 200, past the goal of 100, yet the quest neither completes nor pays. The first
    // confetti alone is enough.
    const Case cases[] = {
        {"no reference", {kManager, kPlayer, confetti(1), confetti(2)}, 0, false},
        {"no confetti", {kManager, kPlayer, kHeight}, 200, false},
        {"only the first confetti", {kManager, kPlayer, kHeight, confetti(1)}, 200, true},
    };
    for (const Case& c : cases) {
        // The fixture resets once per test, so each case has to clear the statics itself before it
        // builds its own game.
        GameManager::resetProcessState();
        TestGame g;
        std::string list;
        for (const std::string& e : c.scene) list += (list.empty() ? "" : ",") + e;
        g.loadInline(R"({ "entities": [)" + list + "] }");
        g.frames(1);
        engine::Entity& h = g.entity("GameManager");
        Objective::boardHolder(h)->ActiveObjectives.clear();
        // Done by hand because fillBoardWithDummies works on the fixture's t, not on this case's
        // g.
        for (int i = 0; i < 2; ++i) h.get<Rock_Objective>()->Create_Rock_Objective(1000000, 0);
        Objective& q = h.get<HeightObjective>()->CreateHeightObjective(100, 25);
        g.entity("Player").setPosition({0, 199, 0});
        g.frames(1);
        EXPECT_EQ(q.CurrentAmount, c.progress) << c.what;
        EXPECT_EQ(!q.Active, c.completes) << c.what;
        EXPECT_EQ(g.store().getInt("Coins", 0), c.completes ? 25 : 0) << c.what;
    }

    // The character gone (between runs): the last measure stands.
    loadFull();
    t.frames(1);
    // The goal of 1000 is far above the 50 measured here (49 + 1), so the quest is still running
    // when the character disappears.
    Objective& q = heights().CreateHeightObjective(1000, 300);
    t.entity("Player").setPosition({0, 49, 0});
    t.frames(1);
    ASSERT_EQ(q.CurrentAmount, 50);
    t.scene().destroy(t.entity("Player"));
    t.frames(2);
    EXPECT_EQ(q.CurrentAmount, 50);
}

// ---- rocks ---------------------------------------------------------------------------------------

TEST_F(ObjectiveTest, ABlockThePlayerBreaksAdvancesEveryRockQuestAndOtherEndsDoNot) {
    const std::string stone = R"({ "name": "Stone", "tag": "block", "position": [0, 0.5], "components": [
        { "type": "Body", "kind": "static" }, { "type": "BoxCollider" }, { "type": "block" } ] })";
    std::string other = stone;
    // The counts 7 and 8 are the lengths of the replaced texts, quotes and brackets included, and
    // must change with them. The new position keeps the two blocks apart.
    other.replace(other.find("\"Stone\""), 7, "\"Other\"");
    other.replace(other.find("[0, 0.5]"), 8, "[5, 0.5]");
    load({kManager, kPlayer, stone, other});
    t.frames(1);
    Objective::boardHolder(holder())->ActiveObjectives.clear();
    // Goals of 2 and 50 let one quest finish while the other goes on, and the coin quest shows
    // that rocks count for rock quests alone. Together they fill the board, so nothing is drawn.
    Objective& a = rocks().Create_Rock_Objective(2, 10);
    Objective& b = rocks().Create_Rock_Objective(50, 10);
    Objective& c = coins().CreateCoinObjective(1000, 10);

    t.component<block>("Other").Die(false);  // crushed, sunk or swept away: no credit
    t.frames(1);
    EXPECT_EQ(a.CurrentAmount, 0);

    t.component<block>("Stone").Die(true);
    t.frames(1);
    EXPECT_EQ(a.CurrentAmount, 1);
    EXPECT_EQ(b.CurrentAmount, 1);
    EXPECT_EQ(c.CurrentAmount, 0);

    // Reports a second broken block directly, without a third block in the scene. It takes both
    // rock quests to 2, which completes the first.
    Objective::BlockBroken(holder());
    t.frames(1);
    EXPECT_FALSE(a.Active);  // a rock quest completes without confetti
    EXPECT_EQ(a.ObjectiveType, "Objective Complete!");
    EXPECT_TRUE(b.Active);
    // Just the first quest's award, as the second is at 2 of 50.
    EXPECT_EQ(t.store().getInt("Coins"), 10);
}

// ---- nothing saved -------------------------------------------------------------------------------

TEST_F(ObjectiveTest, ANewStartOfTheGameBeginsWithAnEmptyBoard) {
    load({kManager});
    t.frames(5);
    ASSERT_EQ(board().size(), 3u);

    GameManager::resetProcessState();
    TestGame next;
    next.loadInline(R"({ "entities": [)" + kManager + "] }");
    // Looked at before any frame of the new game, since its first frame would draw a quest.
    EXPECT_TRUE(Objective::board(next.entity("GameManager")).empty());
}

}  // namespace
