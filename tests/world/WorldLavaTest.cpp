// The rising lava: its speed schedule, the slow rise near the screen, the
// catch-up with the pile and the character; and DieOnLava.
#include <gtest/gtest.h>

#include <string>

#include "player/PlayerController.hpp"
#include "world/CubesFalling.hpp"
#include "world/DieOnLava.hpp"
#include "world/block.hpp"
#include "world/WorldTestSupport.hpp"
#include "world/riseUp.hpp"

using quimbly::test::TestGame;

namespace {

// Loads small inline scenes into a TestGame, runs game time in seconds or frames, and checks how
// far the lava has moved or whether an entity is gone. The rise tests build their scenes with
// lavaScene, which joins a camera, the lava and optional further entities into one JSON text; the
// two coin tests write their own. The lava responds to its schedule, to the camera's height and to
// the lower of pile and character. Scenes leave out or push away the causes not under test, so
// that a change in height has one explanation.
const std::string kLevelManager = R"(, { "name": "LevelManager", "tag": "LevelManager", "components": [
    { "type": "CubesFalling", "delayBlockCam": 1000, "delayBlockSpecial": 1000, "delayPowerup": 1000,
      "blocksSpecial": [ { "obj": null, "weight": 1 } ] } ] })";

// The extra text is pasted straight after the lava entity, so it must begin with a comma and hold
// whole entities. The schedule is pasted as a raw JSON array.
std::string lavaScene(const std::string& schedule, float lavaY, float cameraY, const std::string& extra = "") {
    return R"({ "entities": [
        { "name": "Camera", "tag": "MainCamera", "position": [0, )" + std::to_string(cameraY) + R"(] },
        { "name": "Lava", "tag": "lava", "position": [0, )" + std::to_string(lavaY) + R"(], "components": [
            { "type": "riseUp", "lavaSpeedAtTime": )" + schedule + R"( } ] } )" + extra + "] }";
}

// The base constructor runs before t is built, so the game state is already reset when the game
// comes up. The helpers look the lava up by name, so a scene must be loaded first.
class WorldLava : public world_test::WorldTest {
protected:
    riseUp& lava() { return t.component<riseUp>("Lava"); }
    float lavaY() { return t.entity("Lava").position().y; }
    TestGame t;
};

TEST_F(WorldLava, TheSpeedBlendsBetweenSchedulePointsAndKeepsTheLastOne) {
    t.loadInline(lavaScene(R"([ { "time": 10, "speed": 1 }, { "time": 20, "speed": 3 } ])", -1000, 0));
    struct Sample {
        float at;
        float speed;
    };
    // Before the first point the speed climbs from 0: at 5 s it is 5/10 of 1. At 15 s it is
    // halfway from 1 to 3. The samples at 10.05 and 20.05 lie just past a point, and 40 is well
    // beyond the last one.
    const Sample samples[] = {{5, 0.5f}, {10.05f, 1}, {15, 2}, {20.05f, 3}, {40, 3}};
    float now = 0;
    for (const Sample& s : samples) {
        t.seconds(s.at - now);
        now = s.at;
        EXPECT_NEAR(lava().currentSpeed, s.speed, 0.02f) << "at " << s.at << " s";
    }
    // The index has moved past both points, yet the speed stayed at 3 above.
    EXPECT_EQ(lava().i, 2);
}

TEST_F(WorldLava, AnEmptyScheduleLeavesTheLavaStill) {
    t.loadInline(lavaScene("[]", -50, 0));
    t.seconds(3);
    EXPECT_FLOAT_EQ(lavaY(), -50);
}

TEST_F(WorldLava, TheLavaRisesAtAQuarterOfItsSpeedWithinFourteenBelowTheScreensMiddle) {
    struct Case {
        float cameraAbove;
        float risenInOneSecond;
    };
    // With the camera 10 above, the lava is inside the range of 14 and rises 4 / 4 = 1 in a
    // second; at 100 above it rises the full 4. The tolerance of 0.08 is slightly more than one
    // frame's rise at full speed, 4 / 60.
    const Case cases[] = {{10, 1}, {100, 4}};
    for (const Case& c : cases) {
        TestGame game;
        game.loadInline(lavaScene(R"([ { "time": 0, "speed": 4 } ])", 0, c.cameraAbove));
        game.seconds(1);
        EXPECT_NEAR(game.entity("Lava").position().y, c.risenInOneSecond, 0.08f) << "camera " << c.cameraAbove << " above";
    }
}

TEST_F(WorldLava, TheLavaCatchesUpWithTheLowerOfThePileAndTheCharacter) {
    struct Case {
        const char* what;
        std::string character;
        float lavaAfter;
    };
    // The lava is pulled up to 100 below the lower height. With the pile at 300, a character at
    // 250 gives 250 - 100 = 150, while one at 350 leaves the pile lower and gives 200.
    const Case cases[] = {
        {"character below the pile", R"(, { "name": "Player", "tag": "Player", "position": [0, 250] })", 150},
        {"character above the pile", R"(, { "name": "Player", "tag": "Player", "position": [0, 350] })", 200},
        {"no character", "", 200},
    };
    for (const Case& c : cases) {
        TestGame game;
        game.loadInline(lavaScene("[]", 120, 0, kLevelManager + c.character));
        game.frames(1);
        // No block builds a pile here, so its height is written by hand; the empty schedule leaves
        // the catch-up as the only way up from 120.
        game.component<CubesFalling>("LevelManager").stackHeight = 300;
        game.frames(1);
        EXPECT_FLOAT_EQ(game.entity("Lava").position().y, c.lavaAfter) << c.what;
    }
}

TEST_F(WorldLava, WithoutALevelManagerThereIsNoCatchUp) {
    // A catch-up with the character alone would lift the lava to 150, so staying at -500 shows
    // that the spawner is needed too.
    t.loadInline(lavaScene("[]", -500, 0, R"(, { "name": "Player", "tag": "Player", "position": [0, 250] })"));
    t.frames(3);
    EXPECT_FLOAT_EQ(lavaY(), -500);
}

TEST_F(WorldLava, WhileTheCharacterIsDeadTheScheduleStopsButTheCatchUpActs) {
    t.loadInline(lavaScene(R"([ { "time": 0, "speed": 4 } ])", 0, 100,
                           kLevelManager + R"(, { "name": "Player", "tag": "Player", "position": [0, 500] })"));
    PlayerController& character = t.entity("Player").add<PlayerController>();
    t.seconds(1);
    const float risen = lavaY();
    EXPECT_NEAR(risen, 4, 0.08f);

    character.playerIsDead = true;
    const float clock = lava().timeInGame;
    t.seconds(2);
    EXPECT_FLOAT_EQ(lavaY(), risen);
    EXPECT_FLOAT_EQ(lava().timeInGame, clock);
    // The character at 500 is above the pile, so the pile decides: 300 - 100 = 200.
    t.component<CubesFalling>("LevelManager").stackHeight = 300;
    t.frames(1);
    EXPECT_FLOAT_EQ(lavaY(), 200);

    character.playerIsDead = false;  // the revival: the schedule goes on where it stopped
    t.seconds(0.5f);
    EXPECT_GT(lava().timeInGame, clock);
    EXPECT_GT(lavaY(), 200);
}

TEST_F(WorldLava, DieOnLavaRemovesItsEntityOnceSubmergedForItsTimeOut) {
    t.loadInline(R"({ "entities": [
        { "name": "Lava", "tag": "lava", "position": [0, 1.9] },
        { "name": "Coin", "components": [ { "type": "DieOnLava", "lavaOffset": 2, "deathTimeOut": 1 } ] } ] })");
    // The entity disappears during the test, so it is held through a Ref that can still be asked
    // whether it is alive.
    engine::Ref<engine::Entity> coin = &t.entity("Coin");
    t.seconds(3);
    EXPECT_TRUE(coin.alive()) << "not yet 2 above it";
    t.entity("Lava").setPosition({0, 2.1f, 0});
    // The lava now stands above the coin's height plus the offset, 0 + 2. The count reaches 0.95 s
    // here and 1.05 s after the next step, either side of the time-out of 1 s.
    t.seconds(0.95f);
    EXPECT_TRUE(coin.alive());
    t.seconds(0.1f);
    EXPECT_FALSE(coin.alive());
}

TEST_F(WorldLava, DieOnLavaKeepsItsCountWhileItSurfaces) {
    t.loadInline(R"({ "entities": [
        { "name": "Lava", "tag": "lava", "position": [0, 5] },
        { "name": "Coin", "components": [ { "type": "DieOnLava", "lavaOffset": 0, "deathTimeOut": 1 } ] } ] })");
    engine::Ref<engine::Entity> coin = &t.entity("Coin");
    t.seconds(0.6f);
    t.entity("Lava").setPosition({0, -5, 0});
    t.seconds(3);
    ASSERT_TRUE(coin.alive());
    t.entity("Lava").setPosition({0, 5, 0});
    // 0.6 s before surfacing and 0.5 s now make 1.1 s, past the time-out. A count that restarted
    // would leave the coin alive here, and one that ran on in the air would have removed it during
    // the 3 s.
    t.seconds(0.5f);
    EXPECT_FALSE(coin.alive());
}

// A block at rest leaves the frame's ticks, and so does its DieOnLava; the
// rising lava wakes it as its surface passes, and it goes under on time.
TEST_F(WorldLava, ARestingBlockGoesUnderTheRisingLavaOnTime) {
    // The floor's top is at y 0 and the block is 1 high with its middle at 0.5, so it starts
    // exactly in contact and can come to rest within the first second.
    const std::string floorAndBlock = R"(,
        { "name": "Floor", "position": [0, -0.5], "scale": [20, 1], "components": [ { "type": "BoxCollider" } ] },
        { "name": "Stone", "tag": "block", "position": [0, 0.5], "components": [
            { "type": "Body", "gravityScale": 1 }, { "type": "BoxCollider", "size": [1, 1] },
            { "type": "block" }, { "type": "DieOnLava", "lavaOffset": 0, "deathTimeOut": 1 } ] })";
    // From -5.5 at speed 2 the lava needs 6 / 2 = 3 s to reach 0.5. The camera at 1000 keeps it
    // out of the slow range, which would spoil that timing.
    t.loadInline(lavaScene(R"([ { "time": 0, "speed": 2 } ])", -5.5f, 1000, floorAndBlock));
    engine::Ref<engine::Entity> stone = &t.entity("Stone");
    t.seconds(1);
    ASSERT_TRUE(stone.alive());
    EXPECT_FALSE(stone->get<block>()->ticking()) << "at rest on the floor";
    EXPECT_FALSE(stone->get<DieOnLava>()->ticking());
    t.seconds(3 + 0.9f - 1);  // the surface passes y 0.5 after 3 s, then the time-out runs
    EXPECT_TRUE(stone.alive());
    EXPECT_TRUE(stone->get<DieOnLava>()->ticking()) << "woken by the lava";
    t.seconds(0.2f);
    EXPECT_FALSE(stone.alive());
}

}  // namespace
