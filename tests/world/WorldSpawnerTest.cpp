// The block spawner: the weighted pick, where and when each family of spawns
// falls, the level-switch crates and theme switches, and the waking of the
// blocks above a broken one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Body.hpp"
#include "player/PlayerController.hpp"
#include "support/SoundLog.hpp"
#include "world/ActiveMutators.hpp"
#include "world/CubesFalling.hpp"
#include "world/WeightedPick.hpp"
#include "world/WorldTestSupport.hpp"
#include "world/block.hpp"

using quimbly::test::TestGame;
using LevelType = CubesFalling::LevelType;

namespace {

// Checks the block spawner from its draw arithmetic up to whole scenes. The first tests call the
// weighted pick directly on plain rows that carry just a weight; the others load a scene whose
// spawner tables point at tiny named templates, so that the name of a spawned entity tells which
// table it came from. Tests then advance the game and compare counts and heights, or call the
// spawner's methods and read its fields. The camera at 50 and the lava at -7 are the reference
// heights behind the expected positions.
struct Row {
    int weight;
};

TEST(WorldWeightedPick, EachDrawPicksTheFirstRowWhoseRunningSumReachesIt) {
    const std::vector<Row> rows{{3}, {0}, {1}};
    EXPECT_EQ(Korvo::totalWeight(rows), 4);
    // The running sums are 3, 3 and 4, and a row is taken once its sum is greater than r. So 0 to
    // 2 give row 0, while 3 passes both rows with sum 3 and lands on row 2.
    const int expected[] = {0, 0, 0, 2};  // r = 0..3; the weight-0 row is never picked
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Korvo::rowForDraw(rows, r), expected[r]) << "r = " << r;
}

TEST(WorldWeightedPick, NoRowQualifiesWhenEveryWeightIsZeroOrTheTableIsEmpty) {
    // The sums stay at 0, which is not greater than the draw 0, so the result is -1 and not the
    // first row. Callers must handle -1 before indexing a table.
    EXPECT_EQ(Korvo::rowForDraw(std::vector<Row>{{0}, {0}}, 0), -1);
    EXPECT_EQ(Korvo::rowForDraw(std::vector<Row>{}, 0), -1);
}

TEST(WorldWeightedPick, NegativeWeightsCountAsZeroAndHugeTotalsDoNotOverflow) {
    // If -5 were added as it stands, the total would be -3 and no draw could work. Counted as 0,
    // it leaves a total of 2 and passes the draw 0 on to row 1.
    const std::vector<Row> rows{{-5}, {2}};
    EXPECT_EQ(Korvo::totalWeight(rows), 2);
    EXPECT_EQ(Korvo::rowForDraw(rows, 0), 1);
    const std::vector<Row> huge{{2147483647}, {2147483647}};
    // Twice the largest 32-bit int does not fit an int, so the sum has to be kept in a wider type.
    // The draws below check that the random pick copes with such a total as well.
    EXPECT_EQ(Korvo::totalWeight(huge), 4294967294LL);
    engine::Random random(3);
    for (int i = 0; i < 50; ++i) EXPECT_GE(Korvo::drawWeightedRow(huge, random), 0);
}

// Pairs of template path and JSON, handed to the game along with the scene. The background
// templates carry the same tag as the scene's OldBackground, which a theme switch has to replace.
const std::vector<std::pair<std::string, std::string>> kSpawnTemplates = {
    {"templates/regular", R"({ "name": "Regular" })"},
    {"templates/regularIce", R"({ "name": "RegularIce" })"},
    {"templates/regularFactory", R"({ "name": "RegularFactory" })"},
    {"templates/special", R"({ "name": "Special" })"},
    {"templates/crate", R"({ "name": "Crate" })"},
    {"templates/switch", R"({ "name": "Switch" })"},
    {"templates/never", R"({ "name": "Never" })"},
    {"templates/mineBg", R"({ "name": "MineBg", "tag": "Background" })"},
    {"templates/iceBg", R"({ "name": "IceBg", "tag": "Background" })"},
    {"templates/factoryBg", R"({ "name": "FactoryBg", "tag": "Background" })"},
    {"templates/av2", R"({ "name": "Avalanche2" })"},
};

// There are two places to insert text: extra fields go inside the CubesFalling object, after its
// last field, and extra entities go after the LevelManager entity. Both must begin with a comma,
// or be empty. A field given here, such as a delay, is one the base text does not set.
std::string spawnerScene(const std::string& extraSpawnerFields = "", const std::string& extraEntities = "") {
    return R"({ "entities": [
        { "name": "Camera", "tag": "MainCamera", "position": [0, 50] },
        { "name": "Lava", "tag": "lava", "position": [0, -7] },
        { "name": "OldBackground", "tag": "Background" },
        { "name": "LevelManager", "tag": "LevelManager", "components": [
            { "type": "CubesFalling",
              "blocksStandard": [ { "obj": "#templates/regular", "weight": 1 } ],
              "blocksStandard_Ice": [ { "obj": "#templates/regularIce", "weight": 1 } ],
              "blocksStandard_Factory": [ { "obj": "#templates/regularFactory", "weight": 1 } ],
              "blocksSpecial": [ { "obj": "#templates/special", "weight": 1 } ],
              "blocksPowerups": [ { "obj": "#templates/crate", "weight": 1 } ],
              "levelSwitchBlock": "#templates/switch",
              "mineshaftBackgroundHolder": "#templates/mineBg",
              "iceBackgroundHolder": "#templates/iceBg",
              "factoryBackgroundHolder": "#templates/factoryBg" )" +
           extraSpawnerFields + R"( },
            { "type": "ActiveMutators" } ] } )" +
           extraEntities + "] }";
}

class WorldSpawner : public world_test::WorldTest {
protected:
    // Has to run before the other helpers, since they look up entities of the loaded scene by
    // name.
    void load(const std::string& extraSpawnerFields = "", const std::string& extraEntities = "") {
        t.loadInline(spawnerScene(extraSpawnerFields, extraEntities), kSpawnTemplates);
    }
    CubesFalling& spawner() { return t.component<CubesFalling>("LevelManager"); }
    // Counts through the whole scene at any depth, whereas spawnsNamed below returns only direct
    // children of the spawner's entity.
    int spawned(const std::string& name) { return countNamed(t.scene(), name); }
    // Every spawn becomes a child of the spawner's entity.
    std::vector<engine::Entity*> spawnsNamed(const std::string& name) {
        std::vector<engine::Entity*> out;
        for (engine::Entity* child : t.entity("LevelManager").children())
            if (child->alive() && child->name() == name) out.push_back(child);
        return out;
    }
    void moveCameraTo(float y) { t.entity("Camera").setPosition({0, y, 0}); }

    TestGame t;
};

TEST_F(WorldSpawner, GetWeightedBlockNeverPicksAWeightZeroRowAndFollowsTheWeights) {
    // The draws are made by direct calls on this table, so the test needs no falling blocks and no
    // waiting.
    load(R"(, "blocksTiled": [ { "obj": "#templates/regular", "weight": 3 },
                              { "obj": "#templates/never", "weight": 0 },
                              { "obj": "#templates/special", "weight": 1 } ])");
    t.frames(1);
    int first = 0, never = 0, third = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string path = spawner().getWeightedBlock(spawner().blocksTiled).path();
        first += path == "templates/regular";
        never += path == "templates/never";
        third += path == "templates/special";
    }
    EXPECT_EQ(never, 0);
    EXPECT_EQ(first + third, 400);
    // About 300 to 100 is expected. Together with the total of 400, this limit allows the third
    // row at most 133 draws, and the next one demands more than 50, which leaves wide room for
    // chance.
    EXPECT_GT(first, 2 * third);  // 3 to 1 expected
    EXPECT_GT(third, 50);
}

TEST_F(WorldSpawner, AllZeroWeightsGiveTheFirstRowAndAnEmptyTableGivesNothingAndAnError) {
    load(R"(, "blocksTiled": [ { "obj": "#templates/special", "weight": 0 }, { "obj": "#templates/crate", "weight": 0 } ])");
    t.frames(1);
    // The bare row draw reports -1 for such weights; getWeightedBlock falls back to the first row
    // instead, so a table with rows still yields a block.
    EXPECT_EQ(spawner().getWeightedBlock(spawner().blocksTiled).path(), "templates/special");
    // The scene gives no rows for blocksTiled_Ice. The result is an empty reference, which a
    // caller has to expect, and the log gets an error.
    EXPECT_TRUE(spawner().getWeightedBlock(spawner().blocksTiled_Ice).empty());
    EXPECT_TRUE(t.log().contains(engine::log::Level::Error, "spawn table is empty"));
}

TEST_F(WorldSpawner, EachFamilyFallsAtItsHeightAboveTheCameraOnItsOwnClock) {
    load();
    t.frames(1);  // the first special block falls in the first frame
    ASSERT_EQ(spawnsNamed("Special").size(), 1u);
    const engine::Vec3 special = spawnsNamed("Special")[0]->position();
    // Special blocks start 32 above the camera: 50 + 32 = 82. Regular ones, checked below, start
    // 16 above it, at 66.
    EXPECT_FLOAT_EQ(special.y, 82);
    EXPECT_GE(special.x, -2.2f);
    EXPECT_LE(special.x, 2.2f);
    EXPECT_EQ(spawned("Regular"), 0);

    // 44 frames have run after this, about 0.73 s at 60 frames a second. The next three make 47,
    // about 0.78 s, so the first regular block falls between the two checks.
    t.frames(43);  // just short of 0.75 s
    EXPECT_EQ(spawned("Regular"), 0);
    t.frames(3);
    ASSERT_EQ(spawnsNamed("Regular").size(), 1u);
    EXPECT_FLOAT_EQ(spawnsNamed("Regular")[0]->position().y, 66);

    t.seconds(29.0f);
    EXPECT_EQ(spawned("Crate"), 0);
    t.seconds(0.3f);  // the first crate falls 30 s after the start
    ASSERT_EQ(spawnsNamed("Crate").size(), 1u);
    EXPECT_FLOAT_EQ(spawnsNamed("Crate")[0]->position().y, 82);
    // After a crate the clock is drawn anew from 15 to 45 s, half the mean of 30 either side. A
    // few frames may already have run off it since the crate fell, hence the 0.1 of slack at the
    // lower end.
    EXPECT_GE(spawner().delayPowerupClock, 15 - 0.1f);
    EXPECT_LE(spawner().delayPowerupClock, 45);
    // One in the first frame and then about one a second over 30 s make 31.
    EXPECT_NEAR(spawned("Special"), 31, 1);
}

TEST_F(WorldSpawner, CrateIntervalsLieWithinHalfTheMeanIntervalEitherSide) {
    load(R"(, "delayPowerup": 2)");
    std::vector<int> spawnFrames;
    // 200 s of play at a mean interval of 2 s give about 100 crates, enough for both ends of the
    // range to show up.
    for (int frame = 0; frame < 60 * 200; ++frame) {
        const int before = spawned("Crate");
        t.frames(1);
        if (spawned("Crate") > before) spawnFrames.push_back(frame);
    }
    ASSERT_GT(spawnFrames.size(), 50u);
    float shortest = 1e9f, longest = 0;
    for (size_t i = 1; i < spawnFrames.size(); ++i) {
        // Intervals are measured in whole frames, so the limits of 1 and 3 s below get one frame
        // of tolerance.
        const float interval = (spawnFrames[i] - spawnFrames[i - 1]) / 60.0f;
        shortest = std::min(shortest, interval);
        longest = std::max(longest, interval);
    }
    EXPECT_GE(shortest, 1 - 1 / 60.0f);
    EXPECT_LE(longest, 3 + 1 / 60.0f);
    EXPECT_LT(shortest, 1.3f);  // the whole range is used
    EXPECT_GT(longest, 2.7f);
}

TEST_F(WorldSpawner, WhileTheCharacterIsDeadOnlyCratesFallAndBlocksResumeAtTheRevival) {
    load("", R"(, { "name": "Player", "tag": "Player" })");
    PlayerController& character = t.entity("Player").add<PlayerController>();
    // Set before the first frame runs, because the first special block would otherwise fall in
    // that frame.
    character.playerIsDead = true;
    // Long enough for the first crate at 30 s, and too short for a second, which comes at 45 s at
    // the earliest.
    t.seconds(31);
    EXPECT_EQ(spawned("Regular"), 0);
    EXPECT_EQ(spawned("Special"), 0);
    EXPECT_EQ(spawned("Crate"), 1);

    character.playerIsDead = false;
    t.frames(1);  // both clocks ran on below 0: the first frame after the revival drops both
    EXPECT_EQ(spawned("Regular"), 1);
    EXPECT_EQ(spawned("Special"), 1);
}

TEST_F(WorldSpawner, NoRegularBlockFallsWhileThePileReachesTheMiddleOfTheScreen) {
    load();
    t.frames(1);
    // The case of 50 fixes the boundary: a pile exactly level with the camera's middle already
    // holds regular blocks back.
    for (float top : {60.0f, 50.0f}) {  // above, then level with the camera's middle
        spawner().stackHeight = top;
        const int specials = spawned("Special");
        t.seconds(3);
        EXPECT_EQ(spawned("Regular"), 0) << "pile top " << top;
        // Special blocks must keep coming, which shows that the pile stops one family and not the
        // spawner as a whole.
        EXPECT_GT(spawned("Special"), specials) << "pile top " << top;
    }
    // Written straight to the field, as UpdateStackHeight would not lower it.
    spawner().stackHeight = 49;  // the clock kept its rhythm while nothing fell
    // Slightly longer than the regular interval of 0.75 s, so one drop must fall inside the window
    // wherever the clock stands, and a second one may.
    t.seconds(0.76f);
    EXPECT_GE(spawned("Regular"), 1);
    EXPECT_LE(spawned("Regular"), 2);
}

TEST_F(WorldSpawner, TheRegularTableFollowsTheTheme) {
    const std::pair<const char*, const char*> cases[] = {
        {"mineshaft", "Regular"}, {"ice", "RegularIce"}, {"factory", "RegularFactory"}, {"NumberOfTypes", "Regular"}};
    for (auto [theme, name] : cases) {
        // The fixture resets the state once per test, so a loop that builds several games has to
        // repeat it for each of them.
        Korvo::GameManager::resetProcessState();
        TestGame game;
        game.loadInline(spawnerScene(std::string(R"(, "currentLevel": ")") + theme + "\""), kSpawnTemplates);
        // One second covers the drop at 0.75 s but not the next at 1.5 s, so the count is exactly
        // 1. The theme NumberOfTypes has no table of its own here and uses the plain one.
        game.seconds(1);
        EXPECT_EQ(countNamed(game.scene(), name), 1) << theme;
    }
}

TEST_F(WorldSpawner, SwitchCratesFallOnceTheCameraIsPastTheThemesDistanceThenEveryThirtySeconds) {
    load();
    t.seconds(5);
    EXPECT_EQ(spawned("Switch"), 0);
    moveCameraTo(400);  // not beyond 0 + 400
    t.seconds(1);
    EXPECT_EQ(spawned("Switch"), 0);
    moveCameraTo(401);
    t.frames(1);
    ASSERT_EQ(spawnsNamed("Switch").size(), 1u);
    // Switch crates start 16 above the camera: 401 + 16.
    EXPECT_FLOAT_EQ(spawnsNamed("Switch")[0]->position().y, 417);
    t.seconds(29.8f);
    EXPECT_EQ(spawned("Switch"), 1);
    t.seconds(0.4f);
    EXPECT_EQ(spawned("Switch"), 2);

    // The first argument becomes the theme's start height, and the distance of 400 counts from
    // there. The camera at 401 is then short of the threshold, and the clock must stand still for
    // the 60 s that follow.
    spawner().SwitchLevel(500, LevelType::NumberOfTypes);  // the threshold moves to 900
    t.seconds(60);
    EXPECT_EQ(spawned("Switch"), 2);
    moveCameraTo(901);  // the clock goes on from where it stood
    // The last crate fell about 0.2 s before the switch, so some 29.8 s are left on the clock:
    // 29.6 s is too short and 30 s is enough.
    t.seconds(29.6f);
    EXPECT_EQ(spawned("Switch"), 2);
    t.seconds(0.4f);
    EXPECT_EQ(spawned("Switch"), 3);
}

TEST_F(WorldSpawner, SwitchingToAnyThemeFromTheMineshaftGivesIceOrFactoryEvenly) {
    load();
    t.frames(1);
    int ice = 0, factory = 0, mineshaft = 0;
    for (int i = 0; i < 300; ++i) {
        // SwitchLevel changes the current theme, so it is put back before each draw; otherwise
        // later draws would start from ice or factory.
        spawner().currentLevel = LevelType::mineshaft;
        spawner().SwitchLevel(10, LevelType::NumberOfTypes);
        ice += spawner().currentLevel == LevelType::ice;
        factory += spawner().currentLevel == LevelType::factory;
        mineshaft += spawner().currentLevel == LevelType::mineshaft;
    }
    EXPECT_EQ(mineshaft, 0);
    // An even split gives about 150 each. The limit of 110 tolerates chance but would catch a
    // clearly lopsided choice.
    EXPECT_GT(ice, 110);
    EXPECT_GT(factory, 110);
    EXPECT_FLOAT_EQ(spawner().currentLevelStartHeight, 10);
}

TEST_F(WorldSpawner, ASwitchSteersTheMusicPlaysTheThemesSoundAndReplacesTheBackgroundAtTheLava) {
    struct Case {
        LevelType from, to;
        float levelSelect;
        const char* sound;
        const char* background;
    };
    const Case cases[] = {
        {LevelType::ice, LevelType::ice, 2, "event:/Music/Level_Switch_Ice", "IceBg"},  // a named theme may be the current one
        {LevelType::mineshaft, LevelType::factory, 3, "event:/Music/Level_Switch_Factory", "FactoryBg"},
        {LevelType::factory, LevelType::mineshaft, 1, "event:/Music/Level_Switch_Original", "MineBg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        Korvo::GameManager::resetProcessState();
        TestGame game;
        quimbly::test::SoundLog sounds(game, {"event:/Music/Level_Switch_Ice", "event:/Music/Level_Switch_Factory",
                                              "event:/Music/Level_Switch_Original"},
                                       quimbly::test::SoundLog::Music::With);
        game.loadInline(spawnerScene("", R"(, { "name": "Music", "tag": "AudioManager", "components": [
                                                 { "type": "AudioManagerMusic" } ] })"),
                        kSpawnTemplates);
        game.frames(1);
        auto& s = game.component<CubesFalling>("LevelManager");
        // Assigning the field sets the starting theme without a sound or a new background, so the
        // checks below see the effects of SwitchLevel alone.
        s.currentLevel = c.from;
        s.SwitchLevel(120, c.to);
        EXPECT_EQ(s.currentLevel, c.to);
        EXPECT_EQ(sounds.musicParameter("levelSelect"), c.levelSelect);
        // One sound in total and one of the expected name together rule out a second theme's sound
        // among those listed.
        EXPECT_EQ(sounds.startedAny(), 1);
        EXPECT_EQ(sounds.started(c.sound), 1);
        EXPECT_EQ(game.scene().find("OldBackground"), nullptr);
        engine::Entity* bg = game.scene().find(c.background);
        ASSERT_NE(bg, nullptr);
        // The new background takes its height from the lava at -7, not from the 120 passed to
        // SwitchLevel. It is also a root entity, unlike the falling blocks, which are children of
        // the spawner.
        EXPECT_EQ(bg->position(), (engine::Vec3{0, -7, 0}));
        EXPECT_EQ(bg->parent(), nullptr);
    }
}

TEST_F(WorldSpawner, AvalanchePowerupAsksTheGameManager) {
    load("", R"(, { "name": "GameManager", "tag": "GameManager", "components": [
                    { "type": "GameManager", "Avalanche2": "#templates/av2" },
                    { "type": "AnalyticsEventTracker" } ] })");
    // With 2 stored under this key, the template from the Avalanche2 field is the one expected to
    // appear, 16 above the camera at 50.
    t.store().setInt("TNTUpgrades", 2);
    t.frames(1);
    spawner().AvalanchePowerup();
    engine::Entity* avalanche = firstNamed(t.scene(), "Avalanche2");
    ASSERT_NE(avalanche, nullptr);
    EXPECT_EQ(avalanche->position(), (engine::Vec3{0, 66, 0}));
}

TEST_F(WorldSpawner, TheMutatorsReportTheStoredBlockTiltOption) {
    load();
    auto& mutators = t.component<ActiveMutators>("LevelManager");
    EXPECT_FALSE(mutators.BlocksTilt());
    // No frame runs between this and the next call, so BlocksTilt has to consult the store when it
    // is called and cannot rely on a value kept from loading.
    t.store().setInt("ABTest", 1);
    EXPECT_TRUE(mutators.BlocksTilt());
    EXPECT_TRUE(mutators.blocksTilt) << "the option does not set the switch";
}

// ---- the pile --------------------------------------------------------------------------------

TEST_F(WorldSpawner, TheStackHeightOnlyGrows) {
    load();
    spawner().UpdateStackHeight(12);
    // A lower value leaves the height at 12, so reports may arrive in any order.
    spawner().UpdateStackHeight(8);
    EXPECT_FLOAT_EQ(spawner().stackHeight, 12);
}

TEST_F(WorldSpawner, ABrokenBlockWakesTheBlocksAtAndAboveItButNotSinkingOnes) {
    // Builds a block that is already at rest: its body is static, and waking it is seen as a
    // change to dynamic.
    auto resting = [](const char* name, float y) {
        return std::string(R"(, { "name": ")") + name + R"(", "tag": "block", "position": [0, )" + std::to_string(y) +
               R"(], "components": [ { "type": "Body", "kind": "static" }, { "type": "block", "sleepTimer": 0.5 } ] })";
    };
    // The long delays keep timed spawns out of the scene, so that the four blocks placed by hand
    // are the ones in allBlocks.
    load(R"(, "delayBlockSpecial": 1000, "delayBlockCam": 1000, "delayPowerup": 1000)",
         resting("Below", 4) + resting("AtIt", 5) + resting("Above", 6) + resting("Sinking", 7));
    // Runs the start-up step without advancing a frame, after which the spawner's list holds the
    // blocks.
    t.scene().runStarts();
    ASSERT_EQ(spawner().allBlocks.size(), 4u);
    // At 7 it lies above the broken height of 5 and would be woken like the others if touching the
    // lava did not exclude it.
    t.component<block>("Sinking").TouchedLava();

    spawner().UpdateBlockTransforms(5);
    auto dynamic = [&](const char* name) { return t.entity(name).get<engine::Body>()->isDynamic(); };
    EXPECT_FALSE(dynamic("Below"));
    EXPECT_TRUE(dynamic("AtIt"));
    EXPECT_TRUE(dynamic("Above"));
    EXPECT_FALSE(dynamic("Sinking"));
    // Waking also sets the sleep clock to the block's full sleepTimer of 0.5.
    EXPECT_FLOAT_EQ(t.component<block>("AtIt").sleepTimerClock, 0.5f);
}

}  // namespace
