// The controls around the objective board: the claim buttons of its rows,
// the new-quest button with its 24-hour wait kept in the profile, the line
// that announces a completed quest, and today's date in words.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "objectives/ClaimAward.hpp"
#include "objectives/CoinCollection.hpp"
#include "objectives/HeightObjective.hpp"
#include "objectives/Korvo_UI_Challenge.hpp"
#include "objectives/Objective.hpp"
#include "objectives/ObjectiveButton.hpp"
#include "objectives/ObjectiveText.hpp"
#include "objectives/Rock_Objective.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Clock.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/store/StoreTestSupport.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"

using engine::Clock;
using engine::LocalDateTime;
using Korvo::GameManager;
using quimbly::test::TestGame;

namespace {

// The quest components sit together on the manager's entity, because Objective::boardHolder and
// Objective::board are both asked for the board through that one entity.
const std::string kManager = R"({ "name": "GameManager", "tag": "GameManager", "components": [
    { "type": "GameManager" }, { "type": "AnalyticsEventTracker" },
    { "type": "Objective" }, { "type": "CoinCollection" }, { "type": "HeightObjective" },
    { "type": "Rock_Objective" } ] })";
// One board row's claim button and completed mark.
std::string claimRow(int index) {
    // The index is used in the name, the click target, ObjIndex and the mark's path, so the four
    // agree. claimRow(1) gives Row1, whose button calls @Row1/Claim:ClaimAward.Claim for the quest
    // at index 1, the second on the board. The mark starts hidden.
    const std::string n = std::to_string(index);
    return R"({ "name": "Row)" + n + R"(", "children": [
        { "name": "Mark", "active": false },
        { "name": "Claim", "components": [ { "type": "Button", "onClick": ["@Row)" + n +
           R"(/Claim:ClaimAward.Claim"] },
          { "type": "ClaimAward", "ObjIndex": )" + n + R"(, "Completed_Sprite": "@Row)" + n + R"(/Mark" } ] } ] })";
}
// The parameter is the authored state of the button. Starting from false shows that
// ObjectiveButton itself makes it available.
std::string newQuestButton(bool interactable) {
    return R"({ "name": "NewQuests", "components": [
        { "type": "Button", "interactable": )" + std::string(interactable ? "true" : "false") + R"(,
          "onClick": ["@NewQuests:ObjectiveButton.NewQuestClick"] },
        { "type": "ObjectiveButton", "ButtonText": "@NewQuests/Text" } ],
      "children": [ { "name": "Text", "components": [ { "type": "Label", "text": "authored" } ] } ] })";
}
// An entity below an active one, active or not.
engine::Entity& below(TestGame& g, const std::string& parent, const std::string& path) {
    // A wrong path throws with both names in the message, so the test fails there instead of
    // through a null pointer. The parent itself has to be one that entity() finds.
    engine::Entity* e = g.entity(parent).findChild(path);
    if (!e) throw std::runtime_error("no " + path + " below " + parent);
    return *e;
}
std::string sceneOf(const std::vector<std::string>& entities) {
    std::string list;
    for (const std::string& e : entities) list += (list.empty() ? "" : ",") + e;
    return R"({ "entities": [)" + list + "] }";
}

class ObjectiveBoard : public ::testing::Test {
protected:
    ObjectiveBoard() { reset(); }
    // The static state and the fixed clock are shared by the whole process. Leaving the clock
    // pinned would give later tests the date of this one.
    ~ObjectiveBoard() override {
        reset();
        Clock::clearFixedNow();
    }
    static void reset() {
        GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
    }

    void load(const std::vector<std::string>& entities) { t.loadInline(sceneOf(entities)); }
    engine::Entity& holder() { return t.entity("GameManager"); }
    // The component that owns the list behind the board. Tests change the board through its
    // ActiveObjectives.
    Objective& first() { return *Objective::boardHolder(holder()); }
    // Returns a vector of its own, so erasing from it would not change the board; the pointers in
    // it do lead to the quests themselves.
    std::vector<Objective*> board() { return Objective::board(holder()); }
    // A board of exactly these quests, all in progress: rock quests with
    // goals 1001, 1002, ... so that each can be told apart by its goal.
    void boardOf(int n) {
        // The first frame may already have drawn quests, so they go first. No frame may run
        // between clearing and filling, because a board with fewer than three quests is refilled
        // on a frame.
        first().ActiveObjectives.clear();
        for (int i = 0; i < n; ++i) holder().get<Rock_Objective>()->Create_Rock_Objective(1001 + i, 0);
    }
    std::vector<int> goals() {
        std::vector<int> out;
        for (const Objective* q : board()) out.push_back(q->ObjectiveAmount);
        return out;
    }
    bool interactable() { return t.component<engine::Button>("NewQuests").interactable; }

    TestGame t;
};

// ---- claiming ------------------------------------------------------------------------------------

TEST_F(ObjectiveBoard, AClaimTakesItsRowOffTheBoardAndLaterRowsMoveUp) {
    struct Case {
        int boardSize;
        int row;
        std::vector<int> left;  // the goals left on the board after the claim
        std::optional<int> taken;
    };
    // Rows count from 0, so row 2 of three takes the goal 1003. Row 2 of a board of two has no
    // quest, and neither has row 0 of an empty one; such a click must leave everything as it was.
    const Case cases[] = {
        {3, 0, {1002, 1003}, 1001},
        {3, 1, {1001, 1003}, 1002},
        {3, 2, {1001, 1002}, 1003},
        {2, 2, {1001, 1002}, std::nullopt},  // no third row: nothing happens
        {0, 0, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        reset();
        TestGame g;
        g.loadInline(sceneOf({kManager, claimRow(c.row)}));
        g.frames(1);
        engine::Entity& h = g.entity("GameManager");
        Objective& list = *Objective::boardHolder(h);
        list.ActiveObjectives.clear();
        for (int i = 0; i < c.boardSize; ++i) h.get<Rock_Objective>()->Create_Rock_Objective(1001 + i, 0);
        for (Objective* q : Objective::board(h)) q->Active = false;  // complete, so the buttons stay up
        const std::string row = "Row" + std::to_string(c.row);
        engine::Entity& mark = below(g, row, "Mark");
        engine::Entity& button = below(g, row, "Claim");
        // The menu list that shows these two is not part of this scene, so they are switched on by
        // hand.
        mark.setActive(true);
        button.setActive(true);
        auto& claim = *button.get<ClaimAward>();

        // No frame runs after the click, so the goals read below are those before a replacement is
        // drawn.
        button.get<engine::Button>()->invokeClick();
        std::vector<int> left;
        for (const Objective* q : Objective::board(h)) left.push_back(q->ObjectiveAmount);
        EXPECT_EQ(left, c.left) << "claim row " << c.row << " of " << c.boardSize;
        // HolderObjective keeps the claimed quest, or is null when nothing was claimed. Turning it
        // into an optional goal lets one comparison cover both cases.
        EXPECT_EQ(claim.HolderObjective ? std::optional<int>(claim.HolderObjective->ObjectiveAmount) : std::nullopt,
                  c.taken) << "claim row " << c.row << " of " << c.boardSize;
        // An empty claim must not count.
        EXPECT_EQ(list.claimedCount, c.taken ? 1 : 0);
        EXPECT_EQ(button.activeSelf(), !c.taken) << "the button hides itself";
        EXPECT_EQ(mark.activeSelf(), !c.taken) << "and the row's completed mark";
    }
}

TEST_F(ObjectiveBoard, AfterAClaimTheBoardDrawsOneReplacementTheNextFrame) {
    load({kManager, claimRow(0)});
    t.frames(1);
    boardOf(3);
    // The quest has to be complete, or the button would hide itself again in the next frame,
    // before it can be clicked.
    board()[0]->Active = false;
    below(t, "Row0", "Claim").setActive(true);  // as the menu's list shows it
    t.frames(1);
    t.component<engine::Button>("Row0/Claim").invokeClick();
    // The claim itself only removes: the two quests left move up, and the board stays at two until
    // a frame runs.
    EXPECT_EQ(goals(), (std::vector<int>{1002, 1003}));
    t.frames(1);
    ASSERT_EQ(board().size(), 3u);
    // The kept quests hold the first two places, so the replacement was added at the end.
    EXPECT_EQ(goals()[0], 1002);
    EXPECT_EQ(goals()[1], 1003);
    // Further frames must not draw again once the board is back at three.
    t.frames(5);
    EXPECT_EQ(board().size(), 3u);
}

// The menu shows a row's claim button once its quest is complete. When a
// claim above moves a quest still in progress into the row, the button goes
// away again instead of offering to throw that quest away.
TEST_F(ObjectiveBoard, AClaimButtonStaysOnlyWhileItsRowHoldsACompletedQuest) {
    load({kManager, claimRow(0), claimRow(1)});
    t.frames(1);
    boardOf(3);
    board()[0]->Active = false;
    board()[1]->Active = false;
    below(t, "Row0", "Claim").setActive(true);  // as the menu's list shows them
    below(t, "Row1", "Claim").setActive(true);
    // Both rows hold completed quests here, so a frame leaves both buttons showing.
    t.frames(1);
    ASSERT_TRUE(t.entity("Row0/Claim").activeSelf());
    ASSERT_TRUE(t.entity("Row1/Claim").activeSelf());

    // Fetched before the click and kept, so that the button can still be examined once it is
    // inactive.
    engine::Entity& lower = below(t, "Row1", "Claim");
    t.component<engine::Button>("Row0/Claim").invokeClick();  // 1002 (complete) moves up, 1003 (not) too
    // The lower button is not hidden by the click on the upper one: in the next frame it looks at
    // its row again and finds 1003 still in progress.
    t.frames(1);
    ASSERT_EQ(board().size(), 3u);
    EXPECT_EQ(goals()[1], 1003);
    EXPECT_FALSE(lower.activeSelf());
}

// ---- the new-quest button ------------------------------------------------------------------------

TEST_F(ObjectiveBoard, NewQuestsGoOnAFullBoardAndNothingIsDrawnUntilClaimsBringItToTwo) {
    // With the clock held still, the ticks stored by the press can be compared exactly with the
    // ticks read later.
    Clock::setFixedNow({2027, 1, 5, 10, 0, 0});
    load({kManager, newQuestButton(true)});
    t.frames(1);
    boardOf(3);
    t.component<engine::Button>("NewQuests").invokeClick();
    // Must hold before the quests at index 3 and 4 are read. A press adds its two quests even to a
    // full board, 3 + 2 = 5.
    ASSERT_EQ(board().size(), 5u);
    const Objective& coin = *board()[3];
    const Objective& height = *board()[4];
    EXPECT_EQ(coin.ObjectiveName, "Coin Collecting");
    EXPECT_EQ(coin.ObjectiveAmount, 10);
    EXPECT_EQ(coin.CoinAward, 5);
    EXPECT_EQ(height.ObjectiveName, "Reaching New Heights");
    EXPECT_EQ(height.ObjectiveAmount, 10);
    EXPECT_EQ(height.CoinAward, 5);
    EXPECT_TRUE(t.log().contains("Coin Collecting (0/10), Reaching New Heights (0/10)"));
    // The press itself disables the button; no frame has run since.
    EXPECT_FALSE(interactable());
    EXPECT_EQ(t.store().getString("LastObjectiveClick"), std::to_string(Clock::localTicks()));

    t.frames(5);
    EXPECT_EQ(board().size(), 5u);
    // A reference to the board's own list, so erasing from it does take quests off the board.
    auto& list = first().ActiveObjectives;
    // 5 - 2 leaves three, which is still full, so the following frames draw nothing.
    list.erase(list.begin(), list.begin() + 2);
    t.frames(3);
    EXPECT_EQ(board().size(), 3u) << "three is full";
    // Now two are left, and the board fills up to three, not back to five.
    list.erase(list.begin());
    t.frames(3);
    EXPECT_EQ(board().size(), 3u) << "two refill to three";
}

// Pressed at 10:00; the wait is over once more than 24 hours have passed,
// on a clock read in whole seconds here.
TEST_F(ObjectiveBoard, TheButtonWaitsMoreThanADayAfterAPress) {
    struct Case {
        LocalDateTime now;
        bool available;
        const char* text;
    };
    // The text is what is left of 24 hours. At 22:30:15 the press is 12:30:15 old, which leaves
    // 11:29:45. At exactly 24 hours the text reads 00:00:00 and the button is still closed. A time
    // before the press ends the wait at once.
    const Case cases[] = {
        {{2027, 1, 5, 10, 0, 0}, false, "New quests in 24:00:00"},
        {{2027, 1, 5, 22, 30, 15}, false, "New quests in 11:29:45"},
        {{2027, 1, 6, 9, 59, 0}, false, "New quests in 00:01:00"},
        {{2027, 1, 6, 9, 59, 59}, false, "New quests in 00:00:01"},
        {{2027, 1, 6, 10, 0, 0}, false, "New quests in 00:00:00"},  // exactly a day is not more
        {{2027, 1, 6, 10, 0, 1}, true, "NEW QUESTS"},
        {{2027, 2, 1, 8, 0, 0}, true, "NEW QUESTS"},
        {{2027, 1, 5, 9, 0, 0}, true, "NEW QUESTS"},   // the clock set back before the press
        {{2001, 1, 1, 0, 0, 0}, true, "NEW QUESTS"},   // and far back
    };
    for (const Case& c : cases) {
        reset();
        TestGame g;
        // The clock is set before the click, as the press stores the time it reads.
        Clock::setFixedNow({2027, 1, 5, 10, 0, 0});
        g.loadInline(sceneOf({kManager, newQuestButton(true)}));
        g.frames(1);
        g.component<engine::Button>("NewQuests").invokeClick();
        Clock::setFixedNow(c.now);
        // One frame after the clock has moved is enough for both the button's state and its text.
        g.frames(1);
        const std::string when = Clock::format(c.now, "%Y-%m-%d %H:%M:%S");
        EXPECT_EQ(g.component<engine::Button>("NewQuests").interactable, c.available) << when;
        EXPECT_EQ(g.component<engine::Label>("NewQuests/Text").text, c.text) << when;
    }
}

TEST_F(ObjectiveBoard, TheWaitOutlastsARestartOfTheGame) {
    engine::test::TempDir dir;
    // Both games open the same file, so the stored press is what links them.
    const std::string path = dir.file("profile.sqlite3");
    {
        TestGame first({}, std::make_unique<engine::PreferencesStore>(path));
        Clock::setFixedNow({2026, 12, 31, 10, 0, 0});
        first.loadInline(sceneOf({kManager, newQuestButton(false)}));
        first.frames(1);
        // Authored closed, the button opens in the first frame because no press is stored yet.
        ASSERT_TRUE(first.component<engine::Button>("NewQuests").interactable);
        first.component<engine::Button>("NewQuests").invokeClick();
    }
    // The first game has been destroyed at the end of its block, and its static state is cleared
    // here, so what the second one knows of the press comes from the file.
    reset();
    {
        TestGame second({}, std::make_unique<engine::PreferencesStore>(path));
        // 23 hours and 59 minutes after the press, with the year turning over in between. Thirty
        // frames show that the button does not open early.
        Clock::setFixedNow({2027, 1, 1, 9, 59, 0});
        second.loadInline(sceneOf({kManager, newQuestButton(false)}));
        second.frames(30);
        EXPECT_FALSE(second.component<engine::Button>("NewQuests").interactable) << "a minute to go";
        // 24 hours and one second after the press, just past the limit.
        Clock::setFixedNow({2027, 1, 1, 10, 0, 1});
        second.frames(1);
        EXPECT_TRUE(second.component<engine::Button>("NewQuests").interactable);
    }
}

TEST_F(ObjectiveBoard, TheStoredPressTimeIsReadAsAnUnsignedNumberOrZero) {
    // The ticks of 9:00. Each case then sets the clock to 10:00, which makes this a press one hour
    // old.
    const std::uint64_t recent = [] {
        Clock::setFixedNow({2027, 1, 5, 9, 0, 0});
        return Clock::localTicks();
    }();
    struct Case {
        std::optional<std::string> stored;
        std::uint64_t read;
    };
    // The whole text has to be digits within 64 bits. A sign, a leading space or a trailing letter
    // gives 0 and not a partly read number, so "42x" is not 42. The largest value still fits, and
    // one more counts as 0.
    const Case cases[] = {
        {std::nullopt, 0},
        {"", 0},
        {"yesterday", 0},
        {"-5", 0},
        {" 42", 0},
        {"42x", 0},
        {"18446744073709551616", 0},  // one more than the largest
        {"18446744073709551615", UINT64_MAX},
        {std::to_string(recent), recent},
    };
    for (const Case& c : cases) {
        reset();
        TestGame g;
        Clock::setFixedNow({2027, 1, 5, 10, 0, 0});
        // A case without a value leaves the key out, which is a different start from storing an
        // empty text.
        if (c.stored) g.store().setString("LastObjectiveClick", *c.stored);
        g.loadInline(sceneOf({kManager, newQuestButton(false)}));
        g.frames(1);
        const std::string what = c.stored ? "\"" + *c.stored + "\"" : "no key";
        EXPECT_EQ(g.component<ObjectiveButton>("NewQuests").lastObjectiveClick, c.read) << what;
        // Anything but the press an hour ago lets the button be pressed on the first frame.
        EXPECT_EQ(g.component<engine::Button>("NewQuests").interactable, c.read != recent) << what;
    }
}

// ---- the completion line -------------------------------------------------------------------------

TEST_F(ObjectiveBoard, TheCompletionLineShowsForTwoSecondsOfGameTime) {
    const std::string line = R"({ "name": "Line", "components": [ { "type": "Label" }, { "type": "ObjectiveText" } ] })";
    load({kManager, line});
    t.frames(1);
    auto& label = t.component<engine::Label>("Line");

    t.component<ObjectiveText>("Line").DisplayText(25);
    // The text is there at once, before a frame has run.
    EXPECT_EQ(label.text, "Objective Complete! Coin award: 25");
    EXPECT_TRUE(t.log().contains("Text"));
    t.seconds(1.9f);
    EXPECT_EQ(label.text, "Objective Complete! Coin award: 25");
    // 1.9 + 0.2 makes 2.1 seconds, just past the two the line stays.
    t.seconds(0.2f);
    EXPECT_EQ(label.text, "");

    // Game time: at half speed the line stays twice as long.
    t.time().timeScale = 0.5f;
    t.component<ObjectiveText>("Line").DisplayText(5);
    // At half speed 3.8 seconds are 1.9 of game time, and the 0.4 that follow bring it to 2.1.
    t.seconds(3.8f);
    EXPECT_EQ(label.text, "Objective Complete! Coin award: 5");
    t.seconds(0.4f);
    EXPECT_EQ(label.text, "");
    // Back to full speed, or the times below would count for half.
    t.time().timeScale = 1;

    // A second announcement gets its own two seconds.
    t.component<ObjectiveText>("Line").DisplayText(10);
    t.seconds(1.5f);
    t.component<ObjectiveText>("Line").DisplayText(30);
    // Now 2.5 seconds have passed since the first announcement but 1.0 since the second. The end
    // of the first one's time must not wipe the newer text.
    t.seconds(1.0f);
    EXPECT_EQ(label.text, "Objective Complete! Coin award: 30");
    // 2.1 seconds after the second announcement its own time is over as well.
    t.seconds(1.1f);
    EXPECT_EQ(label.text, "");
}

TEST_F(ObjectiveBoard, AQuestThatCompletesAnnouncesItsAward) {
    const std::string line = R"({ "name": "Line", "components": [ { "type": "Label" }, { "type": "ObjectiveText" } ] })";
    load({kManager, line});
    t.frames(1);
    // Two rock quests and the coin quest make three, so the board is full and the frame below
    // draws no other quest.
    boardOf(2);
    holder().get<CoinCollection>()->CreateCoinObjective(25, 10);
    // Reaching the goal exactly is enough to complete it. The line names the award of 10 and not
    // the goal of 25.
    GameManager::coins = 25;
    t.frames(1);
    EXPECT_EQ(t.component<engine::Label>("Line").text, "Objective Complete! Coin award: 10");
}

// ---- the date ------------------------------------------------------------------------------------

TEST_F(ObjectiveBoard, TheDateReadsInWordsInEveryMonth) {
    const char* const want[12] = {"January 05, 2027", "February 05, 2027", "March 05, 2027",
                                  "April 05, 2027",   "May 05, 2027",      "June 05, 2027",
                                  "July 05, 2027",    "August 05, 2027",   "September 05, 2027",
                                  "October 05, 2027", "November 05, 2027", "December 05, 2027"};
    // The entity has no label here: CurrentDate still fills its date field and writes the log
    // line.
    load({R"({ "name": "Date", "components": [ { "type": "Korvo_UI_Challenge" } ] })"});
    auto& challenge = t.component<Korvo::UI::Korvo_UI_Challenge>("Date");
    for (int month = 1; month <= 12; ++month) {
        Clock::setFixedNow({2027, month, 5, 12, 0, 0});
        challenge.CurrentDate();
        EXPECT_EQ(challenge.date, want[month - 1]);
        EXPECT_TRUE(t.log().contains(std::string("Todays Date: ") + want[month - 1]));
    }
    // The year is padded to four digits, as the day is to two.
    Clock::setFixedNow({987, 12, 31, 23, 59, 59});
    challenge.CurrentDate();
    EXPECT_EQ(challenge.date, "December 31, 0987");
}

TEST_F(ObjectiveBoard, ADateLabelShowsTodayAndTurnsOverAtMidnight) {
    Clock::setFixedNow({2027, 1, 31, 23, 59, 59});
    load({R"({ "name": "Date", "components": [ { "type": "Label" }, { "type": "Korvo_UI_Challenge" } ] })"});
    t.frames(1);
    EXPECT_EQ(t.component<engine::Label>("Date").text, "January 31, 2027");
    // One second later, and across a month's end. A single frame brings the label up to date
    // without a call to CurrentDate from the test.
    Clock::setFixedNow({2027, 2, 1, 0, 0, 0});
    t.frames(1);
    EXPECT_EQ(t.component<engine::Label>("Date").text, "February 01, 2027");
}

// ---- the menu of the main level ------------------------------------------------------------------

// The real menu: a completed quest's row offers its claim, the claim takes
// it off the board and the row's mark away, and the new-quest button,
// authored waiting, can be pressed from the first frame of a new profile;
// quests beyond the list's three rows are counted above it.
TEST_F(ObjectiveBoard, TheMainLevelMenuClaimsACompletedRowAndOffersNewQuests) {
    Clock::setFixedNow({2027, 1, 5, 10, 0, 0});
    t.loadDataScene("MainLevel");
    // Set after the load and before the first frame, so that the frames below run with the menu
    // open.
    GameManager::startNextGameInstantly = false;  // the menu, not a run
    t.frames(4);
    engine::Entity& h = *t.scene().findWithTag("GameManager");
    // A new profile has no quests, so these three have been drawn by the board during the frames
    // above.
    ASSERT_EQ(Objective::board(h).size(), 3u);
    const std::string rows = "MenuCanvas/Menu/Objectives/";
    EXPECT_EQ(t.component<engine::Label>(rows + "More").text, "");
    EXPECT_TRUE(t.component<engine::Button>(rows + "NewQuests").interactable);
    EXPECT_EQ(t.component<engine::Label>(rows + "NewQuests/Text").text, "NEW QUESTS");
    EXPECT_EQ(t.component<engine::Label>(rows + "Date").text, "January 05, 2027");
    // The menu's names count from 1, so Row2 belongs to the quest at index 1. The two names differ
    // in their last letter: Complete is the claim button, Completed is the mark.
    engine::Entity& claim = below(t, rows + "Row2", "Objective_2_Complete");
    engine::Entity& mark = below(t, rows + "Row2", "Objective_2_Completed");
    EXPECT_FALSE(claim.activeSelf());

    Objective* second = Objective::board(h)[1];
    // Remembered by address, so that the test can see this very quest move up once the one above
    // it is claimed.
    Objective* third = Objective::board(h)[2];
    second->Active = false;  // as if its goal had been met
    t.frames(1);
    // The menu's own list switches both on here, which the smaller scenes have to do by hand.
    ASSERT_TRUE(claim.activeSelf());
    ASSERT_TRUE(mark.activeSelf());

    claim.get<engine::Button>()->invokeClick();
    EXPECT_FALSE(claim.activeSelf());
    EXPECT_FALSE(mark.activeSelf());
    // Read before another frame runs, so the place is filled by the quest from below and not by a
    // replacement.
    EXPECT_EQ(Objective::board(h)[1], third);
    t.frames(1);
    EXPECT_EQ(Objective::board(h).size(), 3u);

    t.component<engine::Button>(rows + "NewQuests").invokeClick();
    EXPECT_EQ(Objective::board(h).size(), 5u);
    t.frames(1);
    EXPECT_FALSE(t.component<engine::Button>(rows + "NewQuests").interactable);
    EXPECT_EQ(t.component<engine::Label>(rows + "NewQuests/Text").text, "New quests in 24:00:00");
    // Five quests on the board less the three rows of the list.
    EXPECT_EQ(t.component<engine::Label>(rows + "More").text, "+2 MORE") << "two wait below the list";
    // Three are left, which all fit the list, so the count above it becomes empty again.
    first().ActiveObjectives.erase(first().ActiveObjectives.begin(), first().ActiveObjectives.begin() + 2);
    t.frames(1);
    EXPECT_EQ(t.component<engine::Label>(rows + "More").text, "");
}

}  // namespace
