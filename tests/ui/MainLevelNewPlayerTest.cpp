// The real main level as a new player meets it: a menu with nothing of the
// run over it, Escape pausing a run instead of throwing it away, and the
// one-line controls hint of a first run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "player/PlayerController.hpp"
#include "support/TestGame.hpp"
#include "tutorial/EnableTutorial.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Pause.hpp"

namespace {

using Korvo::GameManager;
using quimbly::test::TestGame;

// What belongs to the run alone, and must not crowd the menu.
const std::vector<std::string> kRunUi = {"Canvas/CoinPill", "Canvas/HeightPill", "Canvas/Height",
                                         "Canvas/Best",     "Canvas/HeightDial", "Canvas/Inventory",
                                         "RunScreens/PauseButton"};

class MainLevelNewPlayer : public ::testing::Test {
protected:
    MainLevelNewPlayer() {
        GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
    }
    ~MainLevelNewPlayer() override { GameManager::resetProcessState(); }

    // The entity at a path, active or not.
    engine::Entity* at(const std::string& path) {
        engine::Entity* e = nullptr;
        size_t from = 0;
        while (from <= path.size()) {
            const size_t slash = path.find('/', from);
            const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            const std::vector<engine::Entity*> pool = e ? std::vector<engine::Entity*>(e->children().begin(), e->children().end())
                                                        : t.scene().roots();
            engine::Entity* next = nullptr;
            for (engine::Entity* c : pool)
                if (c->name() == name) next = c;
            if (!next) return nullptr;
            e = next;
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return e;
    }
    void tapKey(const char* key) {
        const uint64_t next = t.time().frameCount + 1;
        t.input().at(next).pressKey(key);
        t.input().at(next + 1).releaseKey(key);
        t.frames(2);
    }

    TestGame t;
};

TEST_F(MainLevelNewPlayer, TheMenuShowsNothingOfTheRunUntilTheRunStarts) {
    t.loadDataScene("MainLevel", true);
    t.frames(2);
    for (const std::string& path : kRunUi) {
        engine::Entity* e = at(path);
        ASSERT_NE(e, nullptr) << path;
        EXPECT_FALSE(e->activeInHierarchy()) << path << " shows over the menu";
    }
    t.component<engine::Button>("MenuCanvas/Start").invokeClick();
    t.frames(2);
    for (const std::string& path : kRunUi) EXPECT_TRUE(at(path)->activeInHierarchy()) << path << " in the run";
    EXPECT_NE(t.component<engine::Label>("Canvas/Height").text, "") << "the HUD counts in the run";
}

// The developer keys are in this level too: Escape must pause, never reload.
TEST_F(MainLevelNewPlayer, EscapePausesTheRunAndKeepsItAndPResumes) {
    t.loadDataScene("MainLevel");
    t.seconds(1);
    engine::Entity* player = t.scene().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    GameManager::coins = 7;  // a run under way
    tapKey("escape");
    EXPECT_EQ(t.time().timeScale, 0);
    EXPECT_TRUE(t.component<Korvo::UI::Korvo_UI_Pause>("RunScreens/PauseSign").gameIsPaused);
    EXPECT_EQ(t.scene().findWithTag("Player"), player) << "the level was not loaded again";
    EXPECT_EQ(GameManager::coins, 7);
    tapKey("p");
    EXPECT_EQ(t.time().timeScale, 1);
    EXPECT_EQ(t.scene().findWithTag("Player"), player);
}

// A fresh profile: the first run names the controls at once, in one line,
// and the line fades away once Quimbly runs.
TEST_F(MainLevelNewPlayer, AFirstRunNamesTheControlsAndTheLineGoesOnceQuimblyMoves) {
    t.loadDataScene("MainLevel");
    t.seconds(2);
    engine::Entity* hint = at("HintCanvas/Hint");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->activeInHierarchy());
    const auto& hinter = t.component<EnableTutorial>("ControlsHint");
    EXPECT_EQ(t.component<engine::Label>("HintCanvas/Hint/Line").text, hinter.fingerText);

    t.input().holdAxis("Horizontal", 1, t.time().frameCount + 1, t.time().frameCount + 40);
    t.seconds(1);
    EXPECT_FALSE(hint->activeInHierarchy());
}

}  // namespace
