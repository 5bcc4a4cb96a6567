// The real MainLevel scene played headless without a character: the pile it
// builds, the lava, the themes it can start in, how many entities it keeps
// alive over a long run, and that everything it drops can leave the world
// again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "pickups/Pickup.hpp"
#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "support/ProgramRun.hpp"
#include "world/CubesFalling.hpp"
#include "world/DieOnLava.hpp"
#include "world/WorldTestSupport.hpp"
#include "world/block.hpp"

using quimbly::test::TestGame;
using LevelType = CubesFalling::LevelType;
namespace fs = std::filesystem;

namespace {

// The level as it stands, less the character: the world's own rules, with
// nobody on the pile to break it, die on it or reload the level.
void loadWithoutCharacter(TestGame& game) {
    game.loadDataScene("MainLevel");
    engine::Entity* character = game.scene().findWithTag("Player");
    ASSERT_NE(character, nullptr) << "the level has no character to take out";
    game.scene().destroy(character);
    game.frames(1);
}

// Inner faces of the shaft's walls and the top of its floor.
constexpr float kShaftHalfWidth = 4.5f;
constexpr float kFloorTop = 0;

class MainLevel : public world_test::WorldTest {
protected:
    // The game's own sound bank, so that every sound the scene names must exist.
    MainLevel() {
        t.useAudio();
        loadWithoutCharacter(t);
    }

    CubesFalling& spawner() { return t.component<CubesFalling>("LevelManager"); }
    engine::Entity& lava() { return *t.scene().findWithTag("lava"); }
    std::vector<block*> blocks() { return t.scene().findObjectsOfType<block>(); }

    // Runs `seconds` of game time and returns the most entities alive at the end of any frame.
    size_t runWatchingEntities(float seconds) {
        size_t most = 0;
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            t.frames(1);
            most = std::max(most, t.scene().liveEntityCount());
        }
        return most;
    }

    TestGame t;
};

TEST_F(MainLevel, SixtySecondsBuildAFrozenPileInsideTheShaftWhileTheLavaRises) {
    const float lavaStart = lava().position().y;
    t.seconds(60);

    int frozen = 0;
    for (block* b : blocks()) {
        const engine::Vec3 p = b->entity().position();
        EXPECT_LT(std::abs(p.x), kShaftHalfWidth) << b->entity().name() << " left the shaft at x " << p.x;
        EXPECT_GT(p.y, kFloorTop) << b->entity().name() << " fell through the floor";
        if (b->landed && b->entity().get<engine::Body>()->isStatic()) ++frozen;
    }
    EXPECT_GE(frozen, 15) << "the pile is too thin";
    EXPECT_GT(spawner().stackHeight, 3) << "the pile did not grow";
    // The schedule starts slowly: the lava has risen, but not yet over the pile's top.
    EXPECT_GT(lava().position().y, lavaStart + 2);
    EXPECT_LT(lava().position().y, spawner().stackHeight);
    // Nothing in the scene's data was missing or misspelt along the way.
    for (const engine::log::Capture::Line& line : t.log().lines())
        EXPECT_EQ(line.level, engine::log::Level::Info) << line.text;
}

// The camera stands still here, so regular blocks stop once the pile reaches
// its middle, while special blocks keep coming every few seconds. A block is
// at most four entities; the shaft below the camera's middle holds under a
// hundred of the smallest blocks, and four minutes bring some twenty special
// ones; the background column keeps at most five tiles of under twenty
// entities. What the level holds when it loads (its screens and menus, which
// a run never adds to) is counted apart, and what the run adds stays under
// 300 - and because whatever the lava buries must go, the second half of a
// long run never holds more than the first.
TEST_F(MainLevel, ALongRunKeepsTheNumberOfLiveEntitiesBounded) {
    const size_t atLoad = t.scene().liveEntityCount();
    const size_t firstHalf = runWatchingEntities(120);
    const size_t secondHalf = runWatchingEntities(120);
    EXPECT_LT(firstHalf, atLoad + 300u);
    EXPECT_LE(secondHalf, firstHalf);
    EXPECT_GT(firstHalf, 100u) << "nothing was spawned?";
}

// Every entity of a spawned tree, root first.
void eachInTree(engine::Entity& e, const std::function<void(engine::Entity&)>& visit) {
    visit(e);
    for (engine::Entity* child : e.children()) eachInTree(*child, visit);
}

TEST_F(MainLevel, EveryBlockTemplateOfEveryTableCarriesDieOnLava) {
    CubesFalling& s = spawner();
    std::vector<engine::TemplateRef> templates;
    for (const CubesFalling::Table* table :
         {&s.blocksStandard, &s.blocksStandard_Ice, &s.blocksStandard_Factory, &s.blocksTiled, &s.blocksTiled_Ice,
          &s.blocksTiled_Factory, &s.blocksSpecial, &s.blocksPowerups}) {
        ASSERT_FALSE(table->empty());
        for (const CubesFalling::weightedSpawning& row : *table)
            if (row.obj) templates.push_back(row.obj);
    }
    templates.push_back(s.levelSwitchBlock);
    Korvo::GameManager& manager = t.component<Korvo::GameManager>("GameManager");
    for (const engine::TemplateRef* avalanche : {&manager.Avalanche0, &manager.Avalanche1, &manager.Avalanche2,
                                                 &manager.Avalanche3, &manager.Avalanche4, &manager.Avalanche5})
        templates.push_back(*avalanche);

    std::set<std::string> checked;
    for (size_t i = 0; i < templates.size(); ++i) {
        const engine::TemplateRef tpl = templates[i];
        ASSERT_TRUE(tpl) << "an empty template where one is needed";
        if (!checked.insert(tpl.path()).second) continue;
        engine::Entity* root = t.scene().spawn(tpl, {0, 5000, 0});
        ASSERT_NE(root, nullptr) << tpl.path();
        // A pickup leaves by itself, in the lava or far below.
        EXPECT_TRUE(root->get<DieOnLava>() || root->get<Pickup>()) << tpl.path() << " never leaves the world";
        eachInTree(*root, [&](engine::Entity& e) {
            const block* b = e.get<block>();
            if (!b) return;
            EXPECT_NE(e.get<DieOnLava>(), nullptr) << tpl.path() << ": block " << e.name() << " has no DieOnLava";
            EXPECT_TRUE(e.hasTag("block")) << tpl.path() << ": " << e.name();
            EXPECT_NE(b->cracks.get(), nullptr) << tpl.path() << ": " << e.name() << " shows no cracks";
            // What a broken block leaves behind must go as well.
            for (const engine::TemplateRef* left : {&b->rubbleObj, &b->blockCorpse})
                if (*left) templates.push_back(*left);
        });
        t.scene().destroy(root);
    }
    EXPECT_GT(checked.size(), 30u);
}

struct ThemeCase {
    LevelType theme;
    const char* background;
};

TEST_F(MainLevel, EachThemeDropsItsOwnBlocksInFrontOfItsOwnBackground) {
    const ThemeCase cases[] = {{LevelType::mineshaft, "mineshaft_background"},
                               {LevelType::ice, "ice_background"},
                               {LevelType::factory, "factory_background"}};
    for (const ThemeCase& c : cases) {
        Korvo::GameManager::resetProcessState();
        TestGame g;
        g.useAudio();
        loadWithoutCharacter(g);
        CubesFalling& s = g.component<CubesFalling>("LevelManager");
        s.SwitchLevel(s.currentLevelStartHeight, c.theme);

        // The names of everything the theme may drop.
        std::set<std::string> own;
        const CubesFalling::Table* tables[] = {&s.standardBlocksOfTheme(), &s.tiledBlocksOfTheme(), &s.blocksSpecial};
        for (const CubesFalling::Table* table : tables)
            for (const CubesFalling::weightedSpawning& row : *table) {
                engine::Entity* e = g.scene().spawn(row.obj, {0, 5000, 0});
                own.insert(e->name());
                g.scene().destroy(e);
            }
        g.seconds(20);

        engine::Entity* background = g.scene().findWithTag("Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->name(), c.background);
        EXPECT_GE(background->children().size(), 3u) << c.background << ": the column did not grow over the screen";
        int themed = 0;
        for (block* b : g.scene().findObjectsOfType<block>()) {
            EXPECT_TRUE(own.count(b->entity().name())) << c.background << ": " << b->entity().name();
            ++themed;
        }
        EXPECT_GE(themed, 10) << c.background;
    }
}

class MainLevelProgram : public quimbly::test::ProgramFolder {
protected:
    quimbly::test::ProgramRun run(const std::string& args) const {
        return quimbly::test::runQuimbly("--headless " + profileArg() + " " + args);
    }
};

TEST_F(MainLevelProgram, TheThemeOptionTakesTheThreeThemesAndRefusesAnyOtherName) {
    for (const char* theme : {"mineshaft", "ice", "factory"}) {
        const quimbly::test::ProgramRun r = run(std::string("--scene MainLevel --frames 30 --theme ") + theme);
        EXPECT_EQ(r.exitCode, 0) << theme << "\n" << r.output;
    }
    const quimbly::test::ProgramRun wrong = run("--scene MainLevel --frames 30 --theme lava");
    EXPECT_EQ(wrong.exitCode, 2) << wrong.output;
    EXPECT_NE(wrong.output.find("--theme"), std::string::npos) << wrong.output;
}

}  // namespace
