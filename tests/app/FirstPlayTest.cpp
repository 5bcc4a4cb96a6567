// A first play from the title to the second run, on the real scenes and a
// profile file: the bot presses play, which a profile that has never played
// takes to the tutorial; it plays the seven lessons, and the tutorial hands
// over to a run. The bot climbs and dies; the player (this test, with taps
// where a finger would tap) lets the continue screen run out, reads the
// run's height and coins on the menu, goes to the upgrade shop and buys the
// first shield level with the coins the run banked, and starts the next run,
// whose character carries the longer shield. The program's own profile dump
// then shows what was kept.
//
// Nothing here depends on a height, a time or a coin count the bot reaches:
// each wait is bounded and says what never happened.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bot/ClimbingBot.hpp"
#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Format.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiTree.hpp"
#include "player/PlayerController.hpp"
#include "shop/ShopScript.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestGame.hpp"
#include "tutorial/Tutorial.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/StartGameButton.hpp"

namespace {

using Korvo::GameManager;
using quimbly::test::ProgramRun;
using quimbly::test::runQuimbly;
using quimbly::test::statsLine;

constexpr uint64_t kSeed = 3;
constexpr int kShieldPrice = 1000;               // the shield's first level
constexpr int kSaved = kShieldPrice - 1;         // a coin short of it before the run
constexpr double kLessonSeconds = 120;           // real seconds the bot may take over one lesson
constexpr double kLongestLife = 300;
constexpr int kFinger = 3;

class FirstPlay : public quimbly::test::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        resetProcessState();
    }
    void TearDown() override {
        game_.reset();
        resetProcessState();
        ProgramFolder::TearDown();
    }
    static void resetProcessState() {
        GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
    }

    // The game on the profile file, at the title, with the bot at the controls.
    quimbly::test::TestGame& start() {
        engine::GameSettings settings;
        settings.seed = kSeed;
        game_ = std::make_unique<quimbly::test::TestGame>(settings, std::make_unique<engine::PreferencesStore>(profilePath()));
        bot_ = std::make_unique<quimbly::ClimbingBot>(game_->game());
        hands_ = game_->game().inputSource();
        game_->loadDataScene("TitleScreen");
        game_->game().setInputSource(bot_.get());
        return *game_;
    }
    quimbly::test::TestGame& t() { return *game_; }

    bool playUntil(const std::function<bool()>& done, double realSeconds) {
        const double until = t().time().unscaledTime + realSeconds;
        while (!done()) {
            if (t().time().unscaledTime >= until) return false;
            t().frames(1);
        }
        return true;
    }
    std::string sceneName() { return t().scene().activeSceneName(); }
    int lesson() {
        const Tutorial* lessons = t().scene().findObjectOfType<Tutorial>();
        return lessons ? lessons->currentStage : 0;
    }
    // Null while the menu holds the character back.
    engine::Entity* character() { return t().scene().findWithTag("Player"); }
    PlayerController* controller() { return character() ? character()->get<PlayerController>() : nullptr; }
    // The start button hides itself when it starts the run.
    bool running() {
        const auto* start = t().scene().findObjectOfType<Korvo::UI::StartGameButton>();
        return sceneName() == "MainLevel" && (!start || start->started()) && character() &&
               character()->activeInHierarchy();
    }
    bool inMenu() {
        const auto* start = t().scene().findObjectOfType<Korvo::UI::StartGameButton>();
        return sceneName() == "MainLevel" && start && !start->started() && !character();
    }
    std::string labelOf(const char* tag) {
        engine::Entity* e = t().scene().findWithTag(tag);
        const engine::Label* label = e ? e->get<engine::Label>() : nullptr;
        return label ? label->text : "(no label tagged " + std::string(tag) + ")";
    }
    int stored(std::string_view key) { return t().store().getInt(key, 0); }

    // A finger's tap on the middle of `button`, once it is on screen.
    bool tap(const engine::Entity& button) {
        const engine::Vec2 screen{static_cast<float>(t().inputState().screenWidth()),
                                  static_cast<float>(t().inputState().screenHeight())};
        const auto box = engine::screenBoxOf(button, screen);
        if (!box) return false;
        const engine::Vec2 at = box->rect.center();
        const uint64_t now = t().time().frameCount;
        t().input().at(now + 1).touchBegin(kFinger, at);
        t().input().at(now + 2).touchEnd(kFinger, at);
        t().frames(3);
        return true;
    }
    // The active entity at `path`, or null.
    engine::Entity* shown(const std::string& path) { return t().scene().find(path); }
    bool tapOn(const std::string& path) {
        engine::Entity* button = shown(path);
        return button && tap(*button);
    }

    std::unique_ptr<quimbly::test::TestGame> game_;
    std::unique_ptr<quimbly::ClimbingBot> bot_;
    engine::InputSource* hands_ = nullptr;  // the test's own scripted input
};

TEST_F(FirstPlay, TitleTutorialRunMenuShopAndTheNextRunCarriesTheUpgrade) {
    {  // coins from before, never played
        engine::PreferencesStore before(profilePath());
        before.setInt(Korvo::ProfileKeys::Coins, kSaved);
    }
    start();
    ASSERT_EQ(sceneName(), "TitleScreen");

    // ---- the title's play button sends a first play to the tutorial
    ASSERT_TRUE(playUntil([&] { return sceneName() == "Tutorial"; }, 10))
        << "the bot never pressed play on the title, or play did not lead to the tutorial";
    EXPECT_EQ(stored(Korvo::ProfileKeys::HasPlayed), 1);

    // ---- the seven lessons, one after the other
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(playUntil([&] { return sceneName() != "Tutorial" || lesson() > n || !controller() ||
                                           controller()->playerIsDead; }, kLessonSeconds))
            << "lesson " << n << " was never passed within " << kLessonSeconds << " s";
        ASSERT_EQ(sceneName(), "Tutorial") << "the tutorial ended in lesson " << n;
        ASSERT_FALSE(controller()->playerIsDead) << "Quimbly died in lesson " << n;
    }
    EXPECT_EQ(GameManager::coins, 0) << "coins picked up in the tutorial do not count";

    // ---- the closing message, the fade, and a run that starts at once
    ASSERT_TRUE(playUntil([&] { return sceneName() == "MainLevel"; }, 15))
        << "the finished tutorial never loaded the main level";
    ASSERT_TRUE(playUntil([&] { return running(); }, 2)) << "the main level did not start the run by itself";

    // ---- the run: the bot climbs until it dies; the player lets the revive go
    ASSERT_TRUE(playUntil([&] { return controller() && controller()->playerIsDead; }, kLongestLife))
        << "the bot never died within " << kLongestLife << " s of the run";
    t().game().setInputSource(hands_);
    const int score = GameManager::score;
    const int runCoins = GameManager::coins;
    ASSERT_TRUE(playUntil([&] { return inMenu(); }, 10))
        << "the continue screen ran out but the main level never opened in its menu";

    // ---- the menu shows the run; the run's coins are banked
    EXPECT_EQ(labelOf("climed"), engine::formatN0(score) + " M");
    EXPECT_EQ(labelOf("coinsText"), "+<sprite=0>" + engine::formatN0(runCoins));
    ASSERT_GE(runCoins, 1) << "the run picked up no coin, so nothing was banked to shop with";
    const int wallet = stored(Korvo::ProfileKeys::Coins);
    EXPECT_GE(wallet, kSaved + runCoins) << "the run's coins are banked (objective awards may add more)";

    // ---- to the upgrade shop, over to the shield line, and buy its first level
    ASSERT_TRUE(tapOn("MenuCanvas/Stops/ShopButton")) << "no shop button on screen";
    ASSERT_TRUE(playUntil([&] { return shown("MenuCanvas/ShopUI") != nullptr; }, 2))
        << "the shop button did not open the shop";
    ShopScript& shop = t().component<ShopScript>("MenuCanvas/ShopUI");
    t().frames(1);
    EXPECT_EQ(t().component<engine::Label>("MenuCanvas/ShopUI/Wallet").text, "<sprite=0> " + engine::formatN0(wallet))
        << "the shop shows what there is to spend";
    ASSERT_EQ(shop.ShieldCosts.at(0), kShieldPrice) << "the scene prices the shield differently";
    while (shop.currentModel != 3) {  // jetpack, magnet, shield
        const int was = shop.currentModel;
        ASSERT_TRUE(tapOn("MenuCanvas/ShopUI/Right")) << "no right arrow on the shop";
        ASSERT_NE(shop.currentModel, was) << "the right arrow did not turn the turntable";
    }
    ASSERT_TRUE(playUntil([&] { return shown("MenuCanvas/ShopUI/Buy") != nullptr; }, 1))
        << "the buy button never showed with " << wallet << " coins for a price of " << kShieldPrice;
    ASSERT_TRUE(tapOn("MenuCanvas/ShopUI/Buy"));
    EXPECT_EQ(stored(Korvo::ProfileKeys::ShieldUpgrades), 1) << "the purchase is saved";
    EXPECT_EQ(stored(Korvo::ProfileKeys::Coins), wallet - kShieldPrice) << "and paid from the banked coins";

    // ---- the next run's character carries the longer shield
    ASSERT_TRUE(tapOn("MenuCanvas/Stops/HomeButton")) << "no home button on screen";
    ASSERT_TRUE(playUntil([&] { return shown("MenuCanvas/Start") != nullptr; }, 3))
        << "back home, the start button never came back";
    ASSERT_TRUE(tapOn("MenuCanvas/Start"));
    ASSERT_TRUE(playUntil([&] { return running(); }, 1)) << "the start button did not start the next run";
    EXPECT_FLOAT_EQ(controller()->shieldDuration, 30) << "the first shield level lasts 30 s";
    const int left = stored(Korvo::ProfileKeys::Coins);
    game_.reset();  // the game closes the profile

    const ProgramRun dumped = runQuimbly("--profile-dump " + profileArg());
    ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
    for (const std::string& line : {"Coins (int): " + std::to_string(left), std::string("ShieldUpgrades (int): 1"),
                                    std::string("HasPlayed (int): 1")})
        EXPECT_NE(dumped.output.find(line + "\n"), std::string::npos) << "no \"" << line << "\" in\n" << dumped.output;
}

// The program itself, from a profile that has never played: the bot takes
// the title, the tutorial and then a run, and the stats say so.
TEST_F(FirstPlay, TheProgramsBotPlaysTheTutorialToItsEndFromANewProfile) {
    const ProgramRun played = runQuimbly("--headless --bot --seed " + std::to_string(kSeed) +
                                         " --frames 5000 --stats " + profileArg());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(statsLine(played.output, "tutorial lesson reached"), "finished") << played.output;
    EXPECT_EQ(statsLine(played.output, "scene"), "MainLevel") << played.output;
}

}  // namespace
