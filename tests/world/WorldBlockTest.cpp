// The falling block: its size and gravity, freezing by rest or on the pile,
// hits and cracks, breaking with and without the character, the overlap
// rule, sinking in the lava, and the protected top tile of a column.
#include <gtest/gtest.h>

#include "platform/services/Haptics.hpp"
#include "player/CameraShake.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/Body.hpp"
#include "platform/render/Renderer.hpp"
#include "support/SoundLog.hpp"
#include "world/CubesFalling.hpp"
#include "world/Tiling.hpp"
#include "world/WorldTestSupport.hpp"
#include "world/block.hpp"

using quimbly::test::TestGame;

namespace {

// A 1 x 1 stone with a sensor a little smaller than its solid box.
std::string stone(const std::string& blockFields = "", const std::string& bodyFields = R"("kind": "dynamic", "gravityScale": 1)") {
    // When the extra fields bring their own size range, the default one is left out so the JSON
    // object never holds "minSize" twice. The canWallJump entry takes its place, because the extra
    // fields start with a comma and need a field before them.
    const std::string size = blockFields.find("minSize") == std::string::npos ? R"("minSize": 1, "maxSize": 1)"
                                                                              : R"("canWallJump": true)";
    // Both arguments are pasted in as raw JSON: blockFields must be empty or start with a comma,
    // bodyFields must not start with one. The child is what "@Cracks" refers to in the crack test.
    return R"({ "name": "Stone", "tag": "block", "components": [
        { "type": "Body", )" + bodyFields + R"( },
        { "type": "BoxCollider", "size": [1, 1] },
        { "type": "BoxCollider", "size": [0.9, 0.9], "sensor": true },
        { "type": "block", )" + size + blockFields + R"( } ],
      "children": [ { "name": "Cracks", "components": [ { "type": "ShapeRenderer" } ] } ] })";
}

// The delays of 1000 keep the spawner from dropping blocks of its own during a test, so allBlocks
// holds just the stones the test drops. The two tiled tables name different templates, which shows
// the table a block took its tile from.
const std::string kLevelManager = R"(
  { "name": "LevelManager", "tag": "LevelManager", "components": [
      { "type": "CubesFalling", "delayBlockCam": 1000, "delayBlockSpecial": 1000, "delayPowerup": 1000,
        "blocksSpecial": [ { "obj": null, "weight": 1 } ],
        "blocksTiled": [ { "obj": "#templates/tile", "weight": 1 } ],
        "blocksTiled_Ice": [ { "obj": "#templates/iceTile", "weight": 1 } ] },
      { "type": "ActiveMutators" } ] })";
const std::string kCamera = R"({ "name": "Camera", "tag": "MainCamera", "position": [0, 0] })";
// Centred at -0.5 and 1 high, the floor has its top at y = 0, so a stone 1 high rests with its
// centre at 0.5, the number the landing tests check.
const std::string kFloor = R"({ "name": "Floor", "position": [0, -0.5], "scale": [20, 1],
                                "components": [ { "type": "BoxCollider" } ] })";
const std::string kManager = R"({ "name": "GameManager", "tag": "GameManager", "components": [
                                    { "type": "GameManager" }, { "type": "AnalyticsEventTracker" } ] })";

std::string sceneOf(const std::vector<std::string>& entities) {
    std::string list;
    for (const std::string& e : entities) list += (list.empty() ? "" : ",") + e;
    return R"({ "entities": [)" + list + "] }";
}

// Tests that loop over cases with different templates or scenes make their own TestGame in each
// pass, so no block or stored option carries over, and they spawn through that game instead of
// drop().
class WorldBlock : public world_test::WorldTest {
protected:
    void load(const std::vector<std::string>& entities, const std::string& stoneTemplate = stone()) {
        t.loadInline(sceneOf(entities), {{"templates/stone", stoneTemplate},
                                         {"templates/shards", R"({ "name": "Shards" })"},
                                         {"templates/rubble", R"({ "name": "Rubble", "components": [
                                              { "type": "Body", "gravityScale": 0 } ] })"},
                                         {"templates/tile", R"({ "name": "Tile" })"},
                                         {"templates/iceTile", R"({ "name": "IceTile" })"}});
    }
    // Spawns a stone and lets it start.
    block& drop(float x, float y) {
        // Running the start-up at once, not in the next frame, lets a test read size and gravity
        // before physics has moved the block. The returned reference is good while the block
        // lives; a test that outlives its block holds an engine::Ref.
        engine::Entity* e = t.scene().spawn(templateOf(t, "templates/stone"), {x, y, 0});
        t.scene().runStarts();
        return *e->get<block>();
    }
    static engine::Body& bodyOf(const block& b) { return *b.entity().get<engine::Body>(); }
    static float crackOpacity(const block& b) { return b.cracks->get<engine::Renderer>()->color.a; }
    CubesFalling& spawner() { return t.component<CubesFalling>("LevelManager"); }

    TestGame t;
};

// ---- size and gravity -------------------------------------------------------------------------

TEST_F(WorldBlock, TheSizeRangeComesFromTheLastHeightRowAtOrBelowTheBlock) {
    // In each row the minimum equals the maximum, so the size found tells which row was used. The
    // block's own range of 5 to 5 marks the case where no row applies.
    const std::string ladder = R"(, "minSize": 5, "maxSize": 5, "enableXVariation": true,
        "enableSizeVariationOverTime": true, "blockSizeAtHeight": [
            { "height": 0, "minSize": 1, "maxSize": 1 }, { "height": 100, "minSize": 2, "maxSize": 2 },
            { "height": 200, "minSize": 3, "maxSize": 3 } ])";
    struct Case {
        float aboveThemeStart;
        float size;
    };
    // 150 lies between the rows at 100 and 200 and takes the lower one, size 2; 100 itself already
    // belongs to its row; 250 is past the last row and keeps 3; -10 is under the first row, so the
    // block's own 5 stands.
    const Case cases[] = {{150, 2}, {100, 2}, {250, 3}, {0, 1}, {-10, 5}};
    load({kLevelManager, kCamera}, stone(ladder, R"("kind": "kinematic")"));
    // A start other than 0 shows that the rows are relative: the first case spawns at y = 200,
    // which read as an absolute height would give 3 instead of 2.
    spawner().currentLevelStartHeight = 50;
    for (const Case& c : cases) {
        const block& b = drop(0, 50 + c.aboveThemeStart);
        EXPECT_FLOAT_EQ(b.entity().localScale().x, c.size) << c.aboveThemeStart << " above the theme's start";
        EXPECT_FLOAT_EQ(b.entity().localScale().y, 1) << "only the axes asked for change";
    }
}

TEST_F(WorldBlock, WithoutASpawnerABlockKeepsItsOwnSizeRange) {
    load({}, stone(R"(, "minSize": 5, "maxSize": 5, "enableYVariation": true, "enableSizeVariationOverTime": true,
                      "blockSizeAtHeight": [ { "height": 0, "minSize": 1, "maxSize": 1 } ])"));
    EXPECT_FLOAT_EQ(drop(0, 150).entity().localScale().y, 5);
}

TEST_F(WorldBlock, NarrowBlocksFallFasterNearTheCharacterButNeverBelowGravityOne) {
    struct Case {
        float width, templateGravity, variant;
    };
    // The expected values agree with gravity + 5 * (1.5 - width), held at 1 or more. Width 0.5
    // adds 5 to 40, width 1 adds 2.5 to 2, width 1.5 adds nothing, and width 10 would take 42.5
    // away from 1, so the lower limit applies.
    const Case cases[] = {{0.5f, 40, 45}, {10, 1, 1}, {1.5f, 1, 1}, {1, 2, 4.5f}};
    for (const Case& c : cases) {
        TestGame game;
        const std::string size = std::to_string(c.width);
        game.loadInline(sceneOf({}), {{"templates/stone", stone(", \"minSize\": " + size + ", \"maxSize\": " + size +
                                                                    ", \"enableXVariation\": true",
                                                                "\"kind\": \"kinematic\", \"gravityScale\": " +
                                                                    std::to_string(c.templateGravity))}});
        engine::Entity* e = game.scene().spawn(templateOf(game, "templates/stone"), {0, 0, 0});
        game.scene().runStarts();
        const block& b = *e->get<block>();
        EXPECT_FLOAT_EQ(b.originalGravityScale, c.templateGravity) << "width " << c.width;
        EXPECT_FLOAT_EQ(b.variantGravityScale, c.variant) << "width " << c.width;
    }
}

TEST_F(WorldBlock, BlocksUpToThirtyTwoAboveTheCharacterFallWithTheVariantGravity) {
    // With the character at y = 10 the limit lies at 42: 43 is just past it, 42 still counts as
    // near. Width 0.5 turns gravity 40 into a variant of 45, so the value shows which one is in
    // use. Kinematic bodies stay at their heights until the check.
    load({R"({ "name": "Player", "tag": "Player", "position": [0, 10] })"},
         stone(R"(, "minSize": 0.5, "maxSize": 0.5, "enableXVariation": true)", R"("kind": "kinematic", "gravityScale": 40)"));
    block& high = drop(0, 43);
    block& near = drop(3, 42);
    block& below = drop(-3, 0);
    t.frames(1);
    EXPECT_FLOAT_EQ(bodyOf(high).gravityScale(), 40);
    EXPECT_FLOAT_EQ(bodyOf(near).gravityScale(), 45);
    EXPECT_FLOAT_EQ(bodyOf(below).gravityScale(), 45);
}

// ---- freezing ---------------------------------------------------------------------------------

TEST_F(WorldBlock, ABlockComingToRestOnTheFloorFreezesAndRaisesThePile) {
    load({kLevelManager, kCamera, kFloor});
    // The centre has 1.5 units to fall, from 2 to 0.5, so 0.2 s must find the stone still moving;
    // the 2 s after that give it time to land and freeze.
    block& b = drop(0, 2);
    t.seconds(0.2f);
    EXPECT_TRUE(bodyOf(b).isDynamic()) << "still falling";
    t.seconds(2);
    EXPECT_TRUE(bodyOf(b).isStatic());
    EXPECT_TRUE(b.landed);
    EXPECT_NEAR(b.entity().position().y, 0.5f, 0.05f);
    // The pile height is the centre of the landed block, 0.5, not its top edge at 1.
    EXPECT_NEAR(spawner().stackHeight, 0.5f, 0.05f);
}

TEST_F(WorldBlock, ABlockDoesNotFreezeInTheAirBeforeThePhysicsHasMovedIt) {
    // The scene has no floor, so nothing can bring the stone to rest. A static body here would
    // mean that a speed of 0, read before the first physics step, was taken for landing.
    load({kLevelManager, kCamera});
    // Spawned into a frame that has no physics step, its speed reads 0.
    block& b = drop(0, 40);
    for (int i = 0; i < 12; ++i) t.frames(1);
    EXPECT_TRUE(bodyOf(b).isDynamic());
    EXPECT_FALSE(b.landed);
    EXPECT_LT(b.entity().position().y, 40);
    EXPECT_FLOAT_EQ(spawner().stackHeight, 0);
}

TEST_F(WorldBlock, AStayDynamicBlockNeverFreezesByRestingButDoesOnTouchingARestingBlock) {
    // The pile has the block tag and a static body but no block component, so the freeze on touch
    // cannot depend on that component. The floor carries no such tag, and resting on it leaves a
    // stone dynamic.
    const std::string pile = R"({ "name": "Pile", "tag": "block", "position": [3, 0.5], "components": [
                                   { "type": "Body", "kind": "static" }, { "type": "BoxCollider" } ] })";
    load({kLevelManager, kCamera, kFloor, pile}, stone(R"(, "stayDynamic": true)"));
    block& onFloor = drop(-3, 1);
    t.seconds(2);
    EXPECT_TRUE(bodyOf(onFloor).isDynamic());
    EXPECT_FALSE(onFloor.landed);

    // The pile's top is at 1, so this stone settles with its centre at 1.5.
    block& onPile = drop(3, 3);
    t.seconds(1);
    EXPECT_TRUE(bodyOf(onPile).isStatic());
    EXPECT_TRUE(onPile.landed);
    EXPECT_NEAR(spawner().stackHeight, 1.5f, 0.1f);
}

TEST_F(WorldBlock, BrokenBlocksLetTheBlocksAboveFallIntoTheGapAndFreezeAgain) {
    // These blocks begin frozen, with a static body; the gravityScale of 1 is what pulls the upper
    // one down once it has been woken.
    const std::string restingStone = R"({ "name": "R", "tag": "block", "position": [0, 0.5], "components": [
        { "type": "Body", "kind": "static", "gravityScale": 1 }, { "type": "BoxCollider" },
        { "type": "block", "sleepTimer": 0.01 } ] })";
    std::string lower = restingStone, upper = restingStone;
    lower.replace(lower.find("\"R\""), 3, "\"Lower\"");
    upper.replace(upper.find("\"R\""), 3, "\"Upper\"");
    // The 8 characters replaced are the whole of the old position. At 1.5 the upper block stands
    // exactly on the lower one, whose top is at 1.
    upper.replace(upper.find("[0, 0.5]"), 8, "[0, 1.5]");
    load({kLevelManager, kCamera, kFloor, lower, upper});
    t.frames(2);
    block& top = t.component<block>("Upper");
    ASSERT_TRUE(bodyOf(top).isStatic());

    // The test leaves the upper block alone; that it turns dynamic within a frame comes from the
    // break of the block under it.
    t.component<block>("Lower").Die(true);
    t.frames(1);
    EXPECT_TRUE(bodyOf(top).isDynamic());
    t.seconds(2);
    EXPECT_NEAR(top.entity().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(bodyOf(top).isStatic());
}

// ---- hits ---------------------------------------------------------------------------------------

TEST_F(WorldBlock, ASecondHitWithinTheCooldownDoesNotCount) {
    load({}, stone(R"(, "blockHealth": 3)", R"("kind": "kinematic")"));
    block& b = drop(0, 0);
    // Both calls come in the same frame, so the second falls inside the cooldown and health goes
    // from 3 to 2, not to 1.
    b.BlockHit();
    b.BlockHit();
    EXPECT_EQ(b.blockHealthCurrent, 2);
    t.frames(7);  // past 0.1 s
    b.BlockHit();
    EXPECT_EQ(b.blockHealthCurrent, 1);
}

TEST_F(WorldBlock, CracksDarkenWithEachCountedHit) {
    struct Case {
        int health;
        std::vector<float> opacities;  // after each hit
    };
    // The opacity is the share of health lost, but it jumps to 1 as soon as one point is left.
    // With 4 health the hits give 1/4, 2/4, then 1 instead of 3/4; with 3 they give 1/3, then 1
    // instead of 2/3; with 2 the first hit already gives 1.
    const Case cases[] = {{2, {1}}, {3, {1.0f / 3, 1, 1}}, {4, {0.25f, 0.5f, 1}}};
    for (const Case& c : cases) {
        TestGame game;
        game.loadInline(sceneOf({}), {{"templates/stone", stone(", \"blockHealth\": " + std::to_string(c.health) +
                                                                    ", \"cracks\": \"@Cracks\"",
                                                                R"("kind": "kinematic")")}});
        engine::Entity* e = game.scene().spawn(templateOf(game, "templates/stone"), {0, 0, 0});
        game.scene().runStarts();
        block& b = *e->get<block>();
        EXPECT_FLOAT_EQ(crackOpacity(b), 0) << "health " << c.health;
        for (size_t hit = 0; hit < c.opacities.size(); ++hit) {
            b.BlockHit();
            EXPECT_NEAR(crackOpacity(b), c.opacities[hit], 1e-5) << "health " << c.health << ", hit " << hit + 1;
            // Clearing the clock by hand lets the next hit count although no frame passes. With no
            // tick in between, the block with 3 health is still there to be read after its third
            // hit takes it to 0.
            b.blockHitCooldownClock = 0;
        }
    }
}

TEST_F(WorldBlock, AHitStopsTheCharactersRiseUnlessTheBlockIsFragile) {
    const std::string player = R"({ "name": "Player", "tag": "Player", "position": [5, 0], "components": [
                                     { "type": "Body", "gravityScale": 0 } ] })";
    for (bool fragile : {false, true}) {
        TestGame game;
        game.loadInline(sceneOf({player}), {{"templates/stone", stone(fragile ? R"(, "isFragile": true, "blockHealth": 5)"
                                                                              : R"(, "blockHealth": 5)",
                                                                      R"("kind": "kinematic")")}});
        engine::Entity* e = game.scene().spawn(templateOf(game, "templates/stone"), {0, 3, 0});
        game.frames(1);
        engine::Body& character = *game.entity("Player").get<engine::Body>();
        // Set after the frame, so no physics step comes between this and the hit. The hit clears
        // the upward 6 and leaves the sideways 2; a fragile block leaves both.
        character.setVelocity({2, 6});
        e->get<block>()->BlockHit();
        EXPECT_EQ(character.velocity(), fragile ? (engine::Vec2{2, 6}) : (engine::Vec2{2, 0})) << "fragile " << fragile;
    }
}

// ---- breaking -------------------------------------------------------------------------------------

TEST_F(WorldBlock, ABlockAtZeroHealthBreaksInItsNextTickAsTheCharactersBreak) {
    load({kLevelManager, kCamera, kManager}, stone(R"(, "blockHealth": 1)", R"("kind": "kinematic")"));
    block& b = drop(0, 3);
    // This frame lets the spawner take the block into allBlocks. Without that, the empty list
    // after the break could also mean the block was never added.
    t.frames(1);
    ASSERT_EQ(spawner().allBlocks.size(), 1u);
    // BlockHit takes health to 0 but leaves the break to the block's own tick, so the caller can
    // go on using the block for the rest of the frame.
    b.BlockHit();
    EXPECT_TRUE(b.alive()) << "breaks in its next tick";
    t.frames(1);
    EXPECT_EQ(countNamed(t.scene(), "Stone"), 0);
    EXPECT_TRUE(spawner().allBlocks.empty());
    EXPECT_EQ(t.component<Korvo::GameManager>("GameManager").blocksDestroyed, 1);
}

TEST_F(WorldBlock, AHitPlaysEveryHitConeWithATapAndTheBreakShakesTheCamera) {
    const std::string camera = R"({ "name": "Camera", "tag": "MainCamera", "position": [0, 0],
                                    "components": [ { "type": "CameraShake" } ] })";
    // A cooldown of 0 lets the two hits below both count with just one frame between them, and the
    // two cones show that each plays its own tap.
    load({kLevelManager, camera, kManager},
         R"({ "name": "Stone", "tag": "block", "components": [
               { "type": "Body", "kind": "kinematic" }, { "type": "BoxCollider" },
               { "type": "block", "blockHealth": 2, "blockHitCooldown": 0 } ],
             "children": [ { "name": "ConeA", "components": [ { "type": "HitCone" }, { "type": "Animator" } ] },
                           { "name": "ConeB", "components": [ { "type": "HitCone" }, { "type": "Animator" } ] } ] })");
    block& b = drop(0, 3);
    t.frames(1);
    t.haptics().clearRecord();
    b.BlockHit();
    EXPECT_EQ(t.haptics().played(),
              (std::vector<engine::HapticKind>{engine::HapticKind::MediumImpact, engine::HapticKind::MediumImpact}));
    auto& shake = t.component<CameraShake>("Camera");
    EXPECT_LE(shake.shakeDurationClock, 0);
    b.BlockHit();
    t.frames(1);  // health 0: it breaks as the character's break
    EXPECT_GT(shake.shakeDurationClock, 0) << "the break shakes the camera";
}

TEST_F(WorldBlock, OnlyBreaksOnScreenOrByTheCharacterMakeSoundAndShards) {
    struct Case {
        float height;
        bool playerKill;
        bool shown;
    };
    // The camera is at 0. At 20 the block is out of view and breaks silently unless the character
    // did it; 10 is in view. Below the camera the limit lies between -15, still shown, and -16,
    // not shown.
    const Case cases[] = {{20, false, false}, {20, true, true}, {10, false, true}, {-15, false, true}, {-16, false, false}};
    for (const Case& c : cases) {
        TestGame game;
        quimbly::test::SoundLog sounds(game, {"event:/General SFX/Crate_Break"});
        game.loadInline(sceneOf({kCamera}), {{"templates/stone", stone(R"(, "blockCorpse": "#templates/shards",
                                                                          "minSize": 2, "maxSize": 2, "enableXVariation": true)",
                                                                       R"("kind": "kinematic")")},
                                             {"templates/shards", R"({ "name": "Shards" })"}});
        engine::Entity* e = game.scene().spawn(templateOf(game, "templates/stone"), {1, c.height, 0});
        game.scene().runStarts();
        e->get<block>()->Die(c.playerKill);
        SCOPED_TRACE("height " + std::to_string(c.height) + (c.playerKill ? ", by the character" : ""));
        EXPECT_FALSE(e->alive());
        EXPECT_EQ(sounds.started("event:/General SFX/Crate_Break"), c.shown ? 1 : 0);
        engine::Entity* shards = firstNamed(game.scene(), "Shards");
        ASSERT_EQ(shards != nullptr, c.shown);
        if (shards) {
            EXPECT_EQ(shards->position(), (engine::Vec3{1, c.height, 0}));
            // The shards take over the block's scale: 2 wide from its size range and 1 high,
            // because variation is on for x alone.
            EXPECT_EQ(shards->localScale(), (engine::Vec3{2, 1, 1}));
        }
    }
}

TEST_F(WorldBlock, RubbleCountIsDrawnFromTheInclusiveRangeAndTheMaximumIsRaisedToTheMinimum) {
    struct Case {
        int min, max;
        int lowest, highest;
    };
    // A maximum of 1 under a minimum of 2 is raised to 2, so 2 pieces come out each time. For 3 to
    // 5 both ends must turn up, and 0 to 0 must give none.
    const Case cases[] = {{2, 1, 2, 2}, {3, 5, 3, 5}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        TestGame game;
        game.loadInline(sceneOf({kCamera}),
                        {{"templates/stone", stone(R"(, "rubbleObj": "#templates/rubble", "rubbleSpawnedMin": )" +
                                                       std::to_string(c.min) + R"(, "rubbleSpawnedMax": )" + std::to_string(c.max),
                                                   R"("kind": "kinematic")")},
                         {"templates/rubble", R"({ "name": "Rubble", "components": [ { "type": "Body", "gravityScale": 0 } ] })"}});
        std::vector<int> seen;
        // Thirty breaks make it unlikely to miss an end of the range: with 3, 4 and 5 equally
        // likely, about 1 chance in 100,000.
        for (int i = 0; i < 30; ++i) {
            // Rubble from earlier breaks stays in the scene, so the pieces of this break are the
            // difference in the count.
            const int before = countNamed(game.scene(), "Rubble");
            engine::Entity* e = game.scene().spawn(templateOf(game, "templates/stone"), {0, 0, 0});
            game.scene().runStarts();
            e->get<block>()->Die(true);
            seen.push_back(countNamed(game.scene(), "Rubble") - before);
        }
        EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.highest) << c.min << ".." << c.max;
    }
}

TEST_F(WorldBlock, OfTwoOverlappingBlocksTheUpperOneGoesUnlessItIsSpawnBreakImmune) {
    for (bool immune : {false, true}) {
        TestGame game;
        game.loadInline(sceneOf({kLevelManager, kCamera}),
                        {{"templates/stone", stone(immune ? R"(, "spawnBreakImmune": true)" : "", R"("kind": "dynamic", "gravityScale": 0)")},
                         {"templates/tile", "{}"}, {"templates/iceTile", "{}"}});
        // The 1 x 1 boxes are offset by 0.2 in x and 0.4 in y, so they overlap by 0.8 and 0.6. An
        // engine::Ref can still be asked for alive() once its block has been removed.
        engine::Ref<engine::Entity> lower = game.scene().spawn(templateOf(game, "templates/stone"), {0, 5, 0});
        engine::Ref<engine::Entity> upper = game.scene().spawn(templateOf(game, "templates/stone"), {0.2f, 5.4f, 0});
        game.frames(3);
        EXPECT_TRUE(lower.alive()) << "immune " << immune;
        EXPECT_EQ(upper.alive(), immune) << "immune " << immune;
    }
}

TEST_F(WorldBlock, ABlockTouchingTheLavaFreezesAndIsRemovedAfterItsTimerWithoutWakingOthers) {
    // The lava's top is at 1 and the stone's lower edge starts at 1.5, so the stone falls half a
    // unit before it touches.
    const std::string lava = R"({ "name": "Lava", "tag": "lava", "position": [0, 0], "components": [
        { "type": "Body", "kind": "kinematic" }, { "type": "BoxCollider", "size": [20, 2], "sensor": true } ] })";
    load({kLevelManager, kCamera, lava}, stone(R"(, "DestroyTimer": 1)"));
    engine::Ref<block> b = &drop(0, 2);
    // The touch must come within this 0.6 s, so the timer of 1 runs out by 1.6 s at the latest:
    // the block is still there at 1.2 s and gone at 1.8 s.
    t.seconds(0.6f);
    ASSERT_TRUE(b->startDestroyTimer);
    EXPECT_TRUE(bodyOf(*b).isStatic());
    // Sinking makes the body static just as landing does, so landed and stackHeight are what tell
    // the two apart.
    EXPECT_FALSE(b->landed || spawner().stackHeight > 0) << "sinking is not landing on the pile";
    t.seconds(0.6f);
    EXPECT_TRUE(b.alive());
    t.seconds(0.6f);
    EXPECT_FALSE(b.alive());
    t.frames(1);
    EXPECT_TRUE(spawner().allBlocks.empty());
}

// ---- set-up beside the spawner ----------------------------------------------------------------------

// A block turns only where the level lets blocks tilt and the player's
// block-tilt option ("ABTest") is on.
TEST_F(WorldBlock, RotationIsFrozenUnlessTheLevelAndThePlayersOptionBothLetBlocksTilt) {
    struct Case {
        bool levelTilts;
        int option;  // -1: never stored
        bool turns;
    };
    for (const Case& c : {Case{true, 1, true}, Case{true, 0, false}, Case{true, -1, false}, Case{false, 1, false}}) {
        TestGame game;
        // The option goes into the store before the scene loads, so it is there when the block
        // starts. Leaving it out must give the same result as storing 0.
        if (c.option >= 0) game.store().setInt("ABTest", c.option);
        std::string manager = kLevelManager;
        const std::string plain = R"({ "type": "ActiveMutators" })";
        // The text in plain must match kLevelManager's last component exactly; if it is not found,
        // replace throws and the test fails.
        manager.replace(manager.find(plain), plain.size(),
                        std::string(R"({ "type": "ActiveMutators", "blocksTilt": )") + (c.levelTilts ? "true" : "false") + " }");
        game.loadInline(sceneOf({manager, kCamera}), {{"templates/stone", stone()}, {"templates/tile", "{}"}, {"templates/iceTile", "{}"}});
        engine::Entity* e = game.scene().spawn(templateOf(game, "templates/stone"), {0, 5, 0});
        game.scene().runStarts();
        EXPECT_EQ(e->get<engine::Body>()->fixedRotation(), !c.turns) << "blocksTilt " << c.levelTilts << ", option " << c.option;
    }
}

TEST_F(WorldBlock, ATiledBlockTakesItsNeighboursFromTheThemesTiledTable) {
    const std::string tiled = R"({ "name": "Stone", "tag": "block", "components": [
        { "type": "Body", "kind": "kinematic" }, { "type": "block" }, { "type": "Tiling" } ] })";
    load({kLevelManager, kCamera}, tiled);
    // The theme is set before the drop because the block picks its tiled table while starting.
    spawner().currentLevel = CubesFalling::LevelType::ice;
    const block& b = drop(0, 5);
    EXPECT_EQ(b.entity().get<Tiling>()->objToSpawn.path(), "templates/iceTile");
}

TEST_F(WorldBlock, TheTopTileOfAColumnSurvivesBreakingAndTheOverlapRuleUntilItHasGrown) {
    // With hasABottomBuddy set and hasATopBuddy left out, a spawned block counts as the top tile
    // of a column that has yet to grow.
    const std::string tiled = R"({ "name": "Stone", "tag": "block", "components": [
        { "type": "Body", "kind": "dynamic", "gravityScale": 0 }, { "type": "BoxCollider" },
        { "type": "BoxCollider", "size": [0.9, 0.9], "sensor": true },
        { "type": "block" }, { "type": "Tiling", "tileDistance": 1000, "hasABottomBuddy": true } ] })";
    load({kLevelManager, kCamera}, tiled);
    engine::Entity* lower = t.scene().spawn(templateOf(t, "templates/stone"), {0, 5, 0});
    // With a neighbour above it the lower block is no longer a top tile, so the upper one is the
    // protected block here.
    lower->get<Tiling>()->hasATopBuddy = true;
    engine::Ref<engine::Entity> upper = t.scene().spawn(templateOf(t, "templates/stone"), {0.2f, 5.4f, 0});
    t.frames(3);
    ASSERT_TRUE(upper.alive()) << "the overlap rule spares the top tile";
    upper->get<block>()->Die(true);
    EXPECT_TRUE(upper.alive());
    // This flag is the one thing changed between the two calls to Die, so it is what lifts the
    // protection.
    upper->get<Tiling>()->hasATopBuddy = true;
    upper->get<block>()->Die(true);
    EXPECT_FALSE(upper.alive());
}

}  // namespace
