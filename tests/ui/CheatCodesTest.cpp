// The developer's keys: digits drop their templates over the four middle
// columns 16 above the camera, in key order; Enter reloads the level (Escape
// does not: it is the pause key); one key writes the best height, another
// adds coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "support/TestGame.hpp"
#include "ui/CheatCodes.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace {

using quimbly::test::TestGame;

// Builds a scene with a tagged camera at height 5 and one entity that carries both cheat
// components. Each template reference starts with a comma because the ten of them are appended
// straight after the cheatsEnabled value. The 3 and the 7 at the end are the best height and the
// coins that the profile test expects to see written.
std::string keysScene(bool enabled = true) {
    std::string spawns;
    for (int i = 0; i < 10; ++i) spawns += ", \"spawnKey" + std::to_string(i) + "\": \"#templates/drop" + std::to_string(i) + "\"";
    return R"({ "entities": [
        { "name": "Camera", "tag": "MainCamera", "position": [0, 5, -16] },
        { "name": "Cheats", "components": [
            { "type": "CheatCodes", "cheatsEnabled": )" + std::string(enabled ? "true" : "false") + spawns + R"( },
            { "type": "Korvo_UI_CheatCodes", "highestReached": 3, "coins": 7 } ] } ] })";
}

// Supplies the files that keysScene() refers to, under the same paths without the leading #. Each
// name has to start with "Drop", because drops() picks the entities out by that prefix.
std::vector<std::pair<std::string, std::string>> dropTemplates() {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < 10; ++i) out.push_back({"templates/drop" + std::to_string(i), R"({ "name": "Drop)" + std::to_string(i) + R"(" })"});
    return out;
}

class CheatKeys : public testing::Test {
protected:
    CheatKeys() {
        Korvo::GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
    }
    // The names of the dropped entities, in the order they were made.
    std::vector<std::string> drops() const {
        std::vector<std::string> names;
        for (engine::Entity* e : t.scene().roots())
            if (e->name().starts_with("Drop")) names.push_back(e->name());
        return names;
    }
    // Mutable, so that the const drops() still has a non-const game to query.
    mutable TestGame t;
};

TEST_F(CheatKeys, DigitsDropTheirTemplatesInKeyOrderOverTheMiddleColumnsAboveTheCamera) {
    t.loadInline(keysScene(), dropTemplates());
    // Pressed as 7, 2, 0 within one frame, while the drops are expected as 0, 2, 7: the order of
    // pressing does not count.
    t.input().at(3).pressKey("7").pressKey("2").pressKey("0");
    t.frames(3);
    EXPECT_EQ(drops(), (std::vector<std::string>{"Drop0", "Drop2", "Drop7"}));
    for (engine::Entity* e : t.scene().roots()) {
        if (!e->name().starts_with("Drop")) continue;
        const engine::Vec3 p = e->position();
        // The camera's 5 plus 16. The depth is a fixed -0.1, not the camera's -16, and whichever
        // of the four columns a drop lands in is accepted.
        EXPECT_FLOAT_EQ(p.y, 21);
        EXPECT_FLOAT_EQ(p.z, -0.1f);
        EXPECT_TRUE(p.x == -2 || p.x == -1 || p.x == 0 || p.x == 1) << p.x;
    }
}

TEST_F(CheatKeys, TheProfileKeysWriteTheBestHeightEvenLowerAndAddCoins) {
    t.store().setInt(Korvo::ProfileKeys::HighestReach, 250);
    t.store().setInt(Korvo::ProfileKeys::Coins, 40);
    t.loadInline(keysScene(), dropTemplates());
    t.input().at(3).pressKey("9").pressKey("8");
    t.frames(3);
    EXPECT_EQ(t.store().getInt(Korvo::ProfileKeys::HighestReach, 0), 3) << "a lower best replaces a higher one";
    EXPECT_EQ(t.store().getInt(Korvo::ProfileKeys::Coins, 0), 47);
    EXPECT_TRUE(t.log().contains("47"));
    EXPECT_EQ(drops(), (std::vector<std::string>{"Drop8", "Drop9"})) << "the same keys drop their templates too";

    t.store().setInt(Korvo::ProfileKeys::Coins, 2147483640);
    // The key has been down since frame 3, so it is let go in frame 4 to make frame 5 a new press.
    // That press adds 7 to 2147483640, which gives 2147483647, the largest 32-bit int.
    t.input().at(4).releaseKey("8");
    t.input().at(5).pressKey("8");
    t.frames(2);
    EXPECT_EQ(t.store().getInt(Korvo::ProfileKeys::Coins, 0), 2147483647) << "the wallet stops at the int limit";
}

TEST_F(CheatKeys, EnterReloadsTheLevelEscapeDoesNotAndSwitchedOffTheyRemoveThemselves) {
    struct Case {
        const char* key;
        bool reloads;
    };
    for (const Case c : {Case{"return", true}, Case{"keypad enter", true}, Case{"escape", false}}) {
        // A game of its own for each key, so a drop or a reload from one case cannot show up in
        // the next.
        TestGame game;
        game.loadInline(keysScene(), dropTemplates());
        game.input().at(3).pressKey("1").pressKey(c.key);
        game.frames(3);
        EXPECT_TRUE(game.scene().findWithTag("MainCamera")) << c.key;
        // The digit goes down in the same frame as the key under test, so Drop1 serves as the
        // witness: gone after a reload, still there without one.
        EXPECT_EQ(game.scene().find("Drop1") == nullptr, c.reloads)
            << c.key << (c.reloads ? ": the reload clears what was dropped" : ": the drop stays, nothing reloaded");
    }
    t.loadInline(keysScene(false), dropTemplates());
    t.input().at(1).pressKey("4");
    t.frames(2);
    EXPECT_EQ(t.scene().find("Cheats"), nullptr);
    EXPECT_EQ(drops(), (std::vector<std::string>{"Drop4"})) << "the keys of its last frame still count";
}

}  // namespace
