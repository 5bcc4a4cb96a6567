// A whole run of the main level as the climbing bot plays it, headless and
// through input alone: it climbs, dies, pays one revive with the coins it
// has, dies again without the coins for the second, lets the countdown run
// out, and the level loads again with the run closed once. Then the same run
// through the program, with its profile file.
//
// The level and the bot are tuned by playing, so nothing here depends on a
// height, a time or a block count: each wait is bounded in real seconds and
// says what never happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bot/ClimbingBot.hpp"
#include "core/GameManager.hpp"
#include "objectives/Objective.hpp"
#include "core/ProfileKeys.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "player/PlayerController.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"

namespace fs = std::filesystem;

namespace {

using Korvo::GameManager;
using Korvo::UI::Korvo_UI_Purgatory;

constexpr uint64_t kSeed = 4;
constexpr float kFrame = quimbly::test::TestGame::kFrameTime;
constexpr int kFirstPrice = 50;
constexpr int kSecondPrice = 100;
constexpr int kHandedCoins = 20;
constexpr float kClimbMetres = 2;       // standing this far above the floor's top (y 0) is a climb
constexpr double kLongestLife = 300;    // real seconds the bot may stay alive
constexpr double kDyingSeconds = 2;     // the death's slow motion lasts one real second
constexpr double kTapSeconds = 2;       // for the bot to find and tap the revive

constexpr const char* kRunEnd = R"("event":"run_end")";

// How many of `lines` hold `text`.
int holding(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// The whole number after `"name":` in an analytics line, or -1.
int parameter(const std::string& event, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = event.find(key);
    return at == std::string::npos ? -1 : std::atoi(event.c_str() + at + key.size());
}

// The main level with the bot at the controls, from a profile that holds
// `storedCoins`. Process-wide game state is cleared first, so each run
// starts as a fresh launch of the game would.
class BotOnMainLevel {
public:
    explicit BotOnMainLevel(int storedCoins) : t(settings()), bot(t.game()) {
        resetProcessState();
        t.store().setInt(Korvo::ProfileKeys::Coins, storedCoins);  // before the level starts
        t.loadDataScene("MainLevel");
        // The objective board is held still: a quest's award would change the
        // wallet that the prices of the revives are measured against.
        if (engine::Entity* manager = t.scene().findWithTag("GameManager"))
            for (Objective* quest : manager->getAll<Objective>()) quest->setEnabled(false);
        t.game().setInputSource(&bot);
    }
    ~BotOnMainLevel() { resetProcessState(); }

    static void resetProcessState() {
        GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
    }

    engine::Entity* character() { return t.scene().findWithTag("Player"); }
    PlayerController& controller() { return tagged<PlayerController>("Player"); }
    Korvo_UI_Purgatory& continueScreen() { return tagged<Korvo_UI_Purgatory>("Purgatory"); }
    int storedCoins() { return t.store().getInt(Korvo::ProfileKeys::Coins, 0); }
    int wallet() { return storedCoins() + GameManager::coins; }
    int runEnds() { return holding(t.analytics().recorded(), kRunEnd); }
    uint64_t frame() { return t.time().frameCount; }

    // Frames until `done` holds, at most `realSeconds` of them (the game's
    // own clock stands still on the continue screen). Whether it held.
    bool playUntil(const std::function<bool()>& done, double realSeconds) {
        const double until = t.time().unscaledTime + realSeconds;
        while (!done()) {
            if (t.time().unscaledTime >= until) return false;
            t.frames(1);
        }
        return true;
    }
    // Frames until the character lives again. A finger on the screen is the
    // bot's tap on the revive: the frame that lifts it takes no time, so no
    // physics step moves the revived body before it is looked at.
    bool playUntilRevived(double realSeconds) {
        const double until = t.time().unscaledTime + realSeconds;
        while (!alive()) {
            if (t.time().unscaledTime >= until) return false;
            t.frames(1, t.inputState().touchCount() > 0 ? 0.0f : kFrame);
        }
        return true;
    }
    void play(double realSeconds) { playUntil([] { return false; }, realSeconds); }
    bool alive() { return character() && !controller().playerIsDead; }
    bool standsAbove(float height) { return alive() && controller().grounded && character()->position().y > height; }
    bool dead() { return character() && controller().playerIsDead; }
    bool screenOpen() { return continueScreen().gameIsPaused; }

    quimbly::test::TestGame t;
    quimbly::ClimbingBot bot;

private:
    template <class T>
    T& tagged(const char* tag) {
        engine::Entity* e = t.scene().findWithTag(tag);
        T* c = e ? e->get<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string("no entity tagged \"") + tag + "\" with the component");
        return *c;
    }
    static engine::GameSettings settings() {
        engine::GameSettings s;
        s.seed = kSeed;
        return s;
    }
};

class MainLevelBotRun : public ::testing::Test {
protected:
    BotOnMainLevel run{kFirstPrice};  // exactly one first revive in the store
    quimbly::test::TestGame& t = run.t;
};

TEST_F(MainLevelBotRun, ClimbsDiesPaysOneReviveDiesAgainGivesUpAndTheRunClosesOnce) {
    // ---- it climbs: stands on the pile, not just jumps off the floor
    ASSERT_TRUE(run.playUntil([&] { return run.dead() || run.standsAbove(kClimbMetres); }, kLongestLife))
        << "the bot never stood " << kClimbMetres << " m above the floor within " << kLongestLife << " s";
    ASSERT_FALSE(run.dead()) << "the bot died before it ever stood " << kClimbMetres << " m above the floor";
    EXPECT_GE(GameManager::score, static_cast<int>(kClimbMetres)) << "the run's score follows the climb";

    // ---- it dies, and a real second later the continue screen stops the game
    ASSERT_TRUE(run.playUntil([&] { return run.dead(); }, kLongestLife))
        << "the bot never died within " << kLongestLife << " s of play";
    const engine::Vec3 whereItDied = run.character()->position();
    const double realTimeOfDeath = t.time().unscaledTime;
    EXPECT_FLOAT_EQ(t.time().timeScale, 0.2f) << "dying in slow motion";
    ASSERT_TRUE(run.playUntil([&] { return run.screenOpen(); }, kDyingSeconds))
        << "the continue screen did not open within " << kDyingSeconds << " s of the death";
    EXPECT_NEAR(t.time().unscaledTime - realTimeOfDeath, 1.0, 2 * kFrame);
    EXPECT_EQ(t.time().timeScale, 0) << "the open continue screen stops the game";
    EXPECT_EQ(run.continueScreen().respawnCost, kFirstPrice);
    EXPECT_EQ(run.character()->position(), whereItDied) << "frozen where it died";

    // ---- the wallet holds the first price: the bot taps the coin revive
    const int runCoins = GameManager::coins;
    const int stored = run.storedCoins();
    ASSERT_EQ(stored, kFirstPrice);
    ASSERT_TRUE(run.playUntilRevived(kTapSeconds))
        << "the bot did not revive within " << kTapSeconds << " s with " << run.wallet()
        << " coins for a price of " << kFirstPrice;
    EXPECT_EQ(run.bot.reviveTaps(), 1);
    EXPECT_FALSE(run.screenOpen());
    EXPECT_FLOAT_EQ(t.time().timeScale, 1);
    const engine::Vec3 whereItCameBack = run.character()->position();
    EXPECT_FLOAT_EQ(whereItCameBack.y, whereItDied.y + 5) << "five units above where it died";
    EXPECT_FLOAT_EQ(whereItCameBack.x, whereItDied.x);
    EXPECT_TRUE(run.controller().shielded);
    EXPECT_TRUE(run.controller().invinsible);
    EXPECT_EQ(run.controller().movementType, PlayerController::MovementType::jetpack);
    // The run's coins pay first, the store the rest.
    const int runPays = std::min(runCoins, kFirstPrice);
    EXPECT_EQ(GameManager::coins, runCoins - runPays);
    EXPECT_EQ(run.storedCoins(), stored - (kFirstPrice - runPays));

    // Hand the run a few coins, as a coin pickup would, so that banking them
    // at the end shows in the store.
    GameManager::coins += kHandedCoins;

    // ---- the second death: the wallet cannot pay, and the countdown runs out
    ASSERT_TRUE(run.playUntil([&] { return run.dead(); }, kLongestLife))
        << "the bot never died a second time within " << kLongestLife << " s after the revive";
    ASSERT_TRUE(run.playUntil([&] { return run.screenOpen(); }, kDyingSeconds))
        << "the continue screen did not open within " << kDyingSeconds << " s of the second death";
    EXPECT_EQ(run.controller().deaths, 1);
    EXPECT_EQ(run.continueScreen().respawnCost, kSecondPrice);
    ASSERT_LT(run.wallet(), kSecondPrice) << "the run picked up enough coins to pay the second revive";
    const double gameTimeAtOpen = t.time().time;
    const double realTimeAtOpen = t.time().unscaledTime;
    const float countdown = run.continueScreen().respawnTime;
    const int runCoinsAtTheEnd = GameManager::coins;
    const int storedAtTheEnd = run.storedCoins();
    const int score = GameManager::score;
    const engine::Ref<engine::Entity> firstCharacter = run.character();

    ASSERT_TRUE(run.playUntil([&] { return !run.screenOpen(); }, countdown + 1))
        << "the countdown of " << countdown << " s did not run out within " << countdown + 1 << " real seconds";
    EXPECT_NEAR(t.time().unscaledTime - realTimeAtOpen, countdown, kFrame + 1e-4) << "counted in real seconds";
    EXPECT_EQ(t.time().time, gameTimeAtOpen) << "while the game's own time stood still";
    EXPECT_EQ(run.bot.reviveTaps(), 1) << "no tap on a revive the wallet cannot pay";
    EXPECT_FLOAT_EQ(t.time().timeScale, 0.1f) << "the run ends in slow motion";
    EXPECT_EQ(run.storedCoins(), storedAtTheEnd + runCoinsAtTheEnd) << "giving up banks the run's coins";
    EXPECT_EQ(run.runEnds(), 0) << "the run is closed once its character has gone, not before";

    // ---- the level loads again, and the game manager closes the run once
    ASSERT_TRUE(run.playUntil([&] { return !firstCharacter.alive() && run.character(); }, 2))
        << "the level did not load again within 2 s of giving up";
    ASSERT_TRUE(run.playUntil([&] { return run.runEnds() > 0; }, 1)) << "the run was never closed";
    EXPECT_EQ(GameManager::coins, 0) << "the next run starts with no coins";
    run.play(1);  // into the next run
    ASSERT_EQ(run.runEnds(), 1) << "the run is closed exactly once";
    const std::string runEnd = run.t.analytics().recorded().back();
    EXPECT_EQ(parameter(runEnd, "coins"), runCoinsAtTheEnd) << runEnd;
    EXPECT_EQ(parameter(runEnd, "height"), score) << runEnd;
    EXPECT_EQ(GameManager::lastCoins, runCoinsAtTheEnd);
    const int pickedUp = runPays + runCoinsAtTheEnd;  // every coin the run had
    EXPECT_EQ(run.storedCoins(), stored + pickedUp - kFirstPrice)
        << "banked: what the store held, with the run's coins, less the revive";
    EXPECT_FLOAT_EQ(t.time().timeScale, 1);
    ASSERT_TRUE(GameManager::instance.alive()) << "the game manager survives the load";
    EXPECT_EQ(GameManager::instance->player.get(), run.character()) << "the manager follows the next run";
    EXPECT_FALSE(GameManager::instance->gameOver);
    EXPECT_EQ(run.controller().deaths, -1) << "a fresh character";
    EXPECT_FALSE(run.screenOpen());
}

// ---- through the program ----------------------------------------------------------------------

using quimbly::test::ProgramRun;
using quimbly::test::runQuimbly;

std::vector<std::string> linesOf(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class MainLevelBotProgram : public quimbly::test::ProgramFolder {};

// With a seed the program plays the very run the harness plays, so the
// harness says when the first run closes and what it banks; the program,
// stopped a second into the next run, must hold that in its profile file.
TEST_F(MainLevelBotProgram, ABotRunBanksWhatIsLeftAfterItsReviveInTheProfileFile) {
    uint64_t closedAtFrame = 0;
    int banked = 0;
    std::string harnessRunEnd;
    {
        BotOnMainLevel harness(kFirstPrice);
        ASSERT_TRUE(harness.playUntil([&] { return harness.runEnds() > 0; }, 2 * kLongestLife + 30))
            << "the harness's first run never closed";
        ASSERT_EQ(harness.bot.reviveTaps(), 1) << "the first run had one revive";
        closedAtFrame = harness.frame();
        banked = harness.storedCoins();
        harnessRunEnd = harness.t.analytics().recorded().back();
    }
    {
        engine::PreferencesStore store(profilePath());
        store.setInt(Korvo::ProfileKeys::Coins, kFirstPrice);
    }
    const uint64_t frames = closedAtFrame + 60;
    const ProgramRun played = runQuimbly("--headless --scene MainLevel --bot --seed " + std::to_string(kSeed) +
                                         " --frames " + std::to_string(frames) + " --stats --profile " + profilePath());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::vector<std::string> events = linesOf(dir_ / "analytics.jsonl");
    ASSERT_EQ(holding(events, kRunEnd), 1) << "one closed run in " << frames << " frames, as in the harness\n"
                                           << played.output;
    for (const char* name : {"height", "coins", "blocks_broken"})
        EXPECT_EQ(parameter(events.back(), name), parameter(harnessRunEnd, name))
            << name << ": the program played another run than the harness\n" << events.back() << "\n" << harnessRunEnd;
    EXPECT_NE(played.output.find("\ndeaths: 0\n"), std::string::npos) << "it stops alive in the next run\n"
                                                                       << played.output;

    const ProgramRun dumped = runQuimbly("--profile-dump --profile " + profilePath());
    ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
    EXPECT_NE(dumped.output.find("Coins (int): " + std::to_string(banked) + "\n"), std::string::npos)
        << "the store should hold " << banked << " banked coins\n" << dumped.output;
}

}  // namespace
