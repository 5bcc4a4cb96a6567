// Tiles that grow a column as the camera passes them.
#include <gtest/gtest.h>

#include <string>

#include "world/Tiling.hpp"
#include "world/WorldTestSupport.hpp"

using quimbly::test::TestGame;

namespace {

// A tile 2 high (a drawn rect of [1, 2]); its neighbours come from templates/next.
std::string tile(const std::string& name, const std::string& tilingFields) {
    // The fields are spliced in after a comma, so tilingFields must hold at least one key-value
    // pair and no trailing comma, or the JSON breaks.
    return R"({ "name": ")" + name + R"(", "components": [
        { "type": "ShapeRenderer", "size": [1, 2] },
        { "type": "Tiling", )" + tilingFields + R"( } ] })";
}

class WorldTiling : public world_test::WorldTest {
protected:
    // Builds a column holding only First, with the camera at height cameraY. The Next template
    // sets just a tileDistance of 5, so any buddy flag seen on a grown tile was set during growth.
    void load(float cameraY, const std::string& tilingFields) {
        t.loadInline(R"({ "entities": [
                          { "name": "Camera", "tag": "MainCamera", "position": [0, )" + std::to_string(cameraY) + R"(] },
                          { "name": "Column", "children": [ )" + tile("First", tilingFields) + R"( ] } ] })",
                     {{"templates/next", tile("Next", R"("tileDistance": 5)")}});
    }
    engine::Entity& first() { return t.entity("Column/First"); }
    Tiling& firstTiling() { return *first().get<Tiling>(); }
    // Null until a tile has grown, which the tests use to tell growth from no growth.
    engine::Entity* next() { return firstNamed(t.scene(), "Next"); }

    TestGame t;
};

TEST_F(WorldTiling, TheStepIsTheDrawnHeightAtStart) {
    load(0, R"("tileDistance": 100, "hasABottomBuddy": true)");
    // Scaled after loading but before the first frame, so the height measured at start must
    // include it: 2 * 1.5 = 3.
    first().setLocalScale({1, 1.5f, 1});
    t.frames(1);
    EXPECT_FLOAT_EQ(firstTiling().spriteHeight, 3);
}

TEST_F(WorldTiling, ACameraBeyondTheTileGrowsTheNeighbourAboveOnce) {
    load(5, R"("tileDistance": 5, "hasABottomBuddy": true, "offsetX": 0.5, "offsetY": 0.25, "objToSpawn": "#templates/next")");
    t.frames(1);
    engine::Entity* above = next();
    ASSERT_NE(above, nullptr);
    // One height of 2 above First at the origin, plus the offsets: x = 0.5, y = 2 + 0.25.
    EXPECT_EQ(above->position(), (engine::Vec3{0.5f, 2.25f, 0}));
    EXPECT_EQ(above->parent(), &t.entity("Column"));
    EXPECT_TRUE(above->get<Tiling>()->hasABottomBuddy);
    EXPECT_FALSE(above->get<Tiling>()->hasATopBuddy);
    EXPECT_TRUE(firstTiling().hasATopBuddy);
    t.frames(5);
    // Next sits at 2.25, so the camera at 5 is only 2.75 above it, short of its own distance of 5.
    EXPECT_EQ(countNamed(t.scene(), "Next"), 1) << "the new tile waits for the camera to pass it in turn";
}

TEST_F(WorldTiling, ACameraFarBelowGrowsTheNeighbourBelowMirroredWhenAsked) {
    // Neither buddy flag is set, so the camera's side alone decides where the tile grows.
    load(-5, R"("tileDistance": 5, "reverseScale": true, "objToSpawn": "#templates/next")");
    t.frames(1);
    engine::Entity* below = next();
    ASSERT_NE(below, nullptr);
    EXPECT_FLOAT_EQ(below->position().y, -2);
    EXPECT_FLOAT_EQ(below->localScale().y, -1);
    EXPECT_TRUE(below->get<Tiling>()->hasATopBuddy);
    EXPECT_TRUE(firstTiling().hasABottomBuddy);
}

TEST_F(WorldTiling, ACameraWithinReachGrowsNothing) {
    // One unit short of the distance, while a camera at exactly 5 does trigger growth.
    load(4, R"("tileDistance": 5, "objToSpawn": "#templates/next")");
    t.frames(3);
    EXPECT_EQ(next(), nullptr);
}

TEST_F(WorldTiling, ATileWithoutANeighbourTemplateGrowsCopiesOfTheTemplateItCameFrom) {
    // At 100 the camera is far past every early tile, including a Next with its distance of 5.
    load(100, R"("tileDistance": 0, "hasABottomBuddy": true, "objToSpawn": "#templates/next")");
    t.frames(1);  // First grows a Next
    t.frames(2);  // that Next has no template of its own: it grows a copy of itself
    EXPECT_GE(countNamed(t.scene(), "Next"), 2);
}

TEST_F(WorldTiling, AnAuthoredTileWithNothingToCopySaysSoOnceAndTheColumnStops) {
    // Without objToSpawn, and with First written directly into the scene, there is no template to
    // fall back on.
    load(100, R"("tileDistance": 0, "hasABottomBuddy": true)");
    t.frames(3);
    EXPECT_EQ(next(), nullptr);
    EXPECT_TRUE(t.log().contains(engine::log::Level::Warning, "no template for its neighbours"));
}

}  // namespace
