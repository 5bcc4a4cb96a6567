// The background column: which piece comes next, and how the column grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "support/TestGame.hpp"
#include "world/BackgroundTiling.hpp"
#include "world/Tiling.hpp"

namespace {

using Row = BackgroundTiling::weightedSpawning;

// Standard pieces are drawn 2 high, variation pieces 3: a column still steps
// by the first tile's 2.
const std::vector<std::pair<std::string, std::string>> kPieces = {
    {"templates/bg/std", R"({ "components": [ { "type": "ShapeRenderer", "size": [4, 2] }, { "type": "Tiling" } ] })"},
    {"templates/bg/other", R"({ "components": [ { "type": "ShapeRenderer", "size": [4, 2] }, { "type": "Tiling" } ] })"},
    {"templates/bg/var", R"({ "components": [ { "type": "ShapeRenderer", "size": [4, 3] }, { "type": "Tiling" } ] })"},
};

// Builds the JSON of a small world: a camera at height 0 and a holder whose single ready-made tile
// is 2 high. Both tables are spliced in as raw JSON, so "[]" is a valid way to offer no
// variations. The rows refer to templates by path, which is why the tests pass kPieces along when
// they load the scene. The ready-made tile is called First so that it can be told from the tiles
// spawned later.
std::string holderScene(const std::string& variationTable, const std::string& standardTable =
                                                                  R"([ { "obj": "#templates/bg/std", "weight": 1 } ])") {
    return R"({ "entities": [
      { "name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -16] },
      { "name": "Holder", "tag": "Background", "components": [ { "type": "BackgroundTiling",
          "standardBackgrounds": )" + standardTable + R"(, "variationBackgrounds": )" + variationTable + R"( } ],
        "children": [ { "name": "First", "components": [ { "type": "ShapeRenderer", "size": [4, 2] },
                                                         { "type": "Tiling" } ] } ] } ] })";
}

const char* kVariation = R"([ { "obj": "#templates/bg/var", "weight": 1 } ])";

class SceneryBackground : public testing::Test {
protected:
    // The game and its members are constructed before this body runs, but no scene is loaded until
    // a test does so, so the scenes start from reset state.
    SceneryBackground() { Korvo::GameManager::resetProcessState(); }

    BackgroundTiling& holder() { return t.component<BackgroundTiling>("Holder"); }
    // The column's tiles from the bottom up: the name of each and its height.
    std::vector<std::pair<std::string, float>> column() {
        // Sorting by height makes the index of a tile its place in the column, whatever order the
        // holder keeps its children in.
        std::vector<std::pair<std::string, float>> tiles;
        for (engine::Entity* e : t.entity("Holder").children()) tiles.emplace_back(e->name(), e->position().y);
        std::sort(tiles.begin(), tiles.end(), [](auto& a, auto& b) { return a.second < b.second; });
        return tiles;
    }
    // Returns the index distances between consecutive occurrences of a piece. Pieces before the
    // first occurrence and after the last are not counted: with the piece at 2, 5 and 9 the result
    // is 3 and 4. A piece that occurs once or not at all gives an empty list.
    static std::vector<int> gapsBetween(const std::vector<std::string>& names, const std::string& piece) {
        std::vector<int> gaps;
        int last = -1;
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            if (names[static_cast<size_t>(i)] != piece) continue;
            if (last >= 0) gaps.push_back(i - last);
            last = i;
        }
        return gaps;
    }

    quimbly::test::TestGame t;
};

TEST_F(SceneryBackground, AVariationComesEveryThreeOrFourPiecesNeverFive) {
    t.loadInline(holderScene(kVariation), kPieces);
    BackgroundTiling& bg = holder();
    t.frames(1);
    std::vector<std::string> picks;
    std::set<int> distances;
    for (int i = 0; i < 400; ++i) {
        // The picker is asked directly, so the sequence is tested without a column having to grow.
        // The target distance is read after each pick, since a pick may have drawn a new one.
        picks.push_back(bg.GetNextBackgroundType().path());
        distances.insert(bg.currentVariationTargetDistance);
    }
    // Equality of the sets demands that both distances turn up, not merely that no other does.
    EXPECT_EQ(distances, (std::set<int>{3, 4}));
    const std::vector<int> gaps = gapsBetween(picks, "templates/bg/var");
    // With gaps of four at most, 400 picks hold about a hundred variations, so more than 50 gaps
    // leaves ample room and still rules out a nearly empty sample.
    ASSERT_GT(gaps.size(), 50u);
    EXPECT_EQ(std::set<int>(gaps.begin(), gaps.end()), (std::set<int>{3, 4}));
}

TEST_F(SceneryBackground, PicksFollowTheWeightsAndAnEmptyOrWeightlessTableOffersNothing) {
    t.loadInline(holderScene(kVariation), kPieces);
    t.frames(1);
    BackgroundTiling& bg = holder();
    bg.currentVariationTargetDistance = 1000;  // keep to the standard table
    // The row of weight 0 stands first, so a pick that took the first row without looking at its
    // weight would return "other" and fail.
    bg.standardBackgrounds = {Row{t.scene().source()->findTemplate("templates/bg/other"), 0},
                              Row{t.scene().source()->findTemplate("templates/bg/std"), 3}};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(bg.GetNextBackgroundType().path(), "templates/bg/std");

    // Now both rows weigh 0 and the total is 0: the answer has to be an empty template, not a
    // fallback to some row.
    bg.standardBackgrounds[1].weight = 0;
    EXPECT_TRUE(bg.GetNextBackgroundType().empty());
    bg.standardBackgrounds.clear();
    EXPECT_TRUE(bg.GetNextBackgroundType().empty());
}

TEST_F(SceneryBackground, TotalWeightIsTheSumOfTheRows) {
    EXPECT_EQ(BackgroundTiling::CalcTotalWeight({}), 0);
    // The rows carry empty templates, and their weights count all the same: 2 + 0 + 5 = 7.
    EXPECT_EQ(BackgroundTiling::CalcTotalWeight({Row{{}, 2}, Row{{}, 0}, Row{{}, 5}}), 7);
}

TEST_F(SceneryBackground, TheColumnGrowsWithVariationsAndStepsByTheFirstTilesHeight) {
    t.loadInline(holderScene(kVariation), kPieces);
    // With the camera at 60 and tiles 2 apart, the thirty frames have to add at least nineteen
    // tiles on top of First.
    t.entity("MainCamera").setPosition({0, 60, -16});
    t.frames(30);
    const auto tiles = column();
    ASSERT_GE(tiles.size(), 20u);
    std::vector<std::string> names;
    for (size_t i = 0; i < tiles.size(); ++i) {
        // A variation at index 3 sits at 6 and its successor belongs at 8; a step by the
        // variation's own height of 3 would put it at 9, and the error would grow with each
        // further variation.
        EXPECT_FLOAT_EQ(tiles[i].second, 2.0f * static_cast<float>(i)) << tiles[i].first;
        names.push_back(tiles[i].first);
    }
    EXPECT_EQ(names[0], "First");
    // A spawned tile bears the last part of its template's path as its name, hence "var" here and
    // the full path in the test of the picks.
    const std::vector<int> gaps = gapsBetween(names, "var");
    ASSERT_GE(gaps.size(), 3u);
    for (int gap : gaps) EXPECT_TRUE(gap == 3 || gap == 4) << gap;
    // Every tile is registered once, the newest in the frame after it was made.
    EXPECT_GE(holder().spawnedBackgrounds.size(), tiles.size() - 1);
    EXPECT_LE(holder().spawnedBackgrounds.size(), tiles.size());
}

TEST_F(SceneryBackground, WithoutVariationPiecesTheTilesGrowCopiesOfThemselves) {
    t.loadInline(holderScene("[]"), kPieces);
    t.entity("MainCamera").setPosition({0, 60, -16});
    t.frames(30);
    const auto tiles = column();
    ASSERT_GE(tiles.size(), 20u);
    // Index 0 is First, which the scene itself placed, so the check of the spawned names begins
    // one above it.
    for (size_t i = 1; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].first, "std");
        EXPECT_FLOAT_EQ(tiles[i].second, 2.0f * static_cast<float>(i));
    }
}

}  // namespace
