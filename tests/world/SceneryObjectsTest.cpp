// The small scenery components: random turns and places, the scrolling
// texture, the height sign, and the run-wide block options.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiComponents.hpp"
#include "support/TestGame.hpp"
#include "world/ActiveMutators.hpp"
#include "world/sign_height.hpp"
#include "world/texture_scroll.hpp"

namespace {

class SceneryObjects : public testing::Test {
protected:
    // The sign tests describe entities with a Label, so the UI component types are registered
    // before a scene is loaded.
    SceneryObjects() { engine::registerUiComponents(engine::ComponentRegistry::global()); }

    // `count` copies of one entity description, named P0, P1, ...
    void loadCopies(int count, const std::string& body) {
        // The body is a fragment without braces of its own, set after the name inside each
        // entity's object. Two copies give P0 and P1 with a comma between them and none in front,
        // which keeps the list valid JSON.
        std::string list;
        for (int i = 0; i < count; ++i)
            list += (i ? "," : "") + std::string(R"({ "name": "P)") + std::to_string(i) + R"(", )" + body + "}";
        t.loadInline(R"({ "entities": [ )" + list + " ] }");
        // The tests read turns and places after this frame, when the components have had their
        // chance to act.
        t.frames(1);
    }

    quimbly::test::TestGame t;
};

TEST_F(SceneryObjects, RandomTurnsAboutZAloneComeInQuarterTurns) {
    loadCopies(60, R"("components": [ { "type": "RotateRandomAtSpawn", "rotateX": false, "rotateY": false } ])");
    std::set<float> seen;
    for (int i = 0; i < 60; ++i) {
        const engine::Vec3 a = t.entity("P" + std::to_string(i)).localEulerAngles();
        // The axes switched off must stay at exactly 0, so no tolerance is given.
        EXPECT_EQ(a.x, 0);
        EXPECT_EQ(a.y, 0);
        seen.insert(a.z);
    }
    // All four turns must appear. If they are equally likely, the chance that 60 copies miss one
    // is about 4 × 0.75^60, roughly one in eight million.
    EXPECT_EQ(seen, (std::set<float>{0, 90, 180, 270}));
}

TEST_F(SceneryObjects, ACoinSpinTurnsAboutYByAnyAngleOnTopOfTheQuarterTurns) {
    loadCopies(40, R"("components": [ { "type": "RotateRandomAtSpawn", "rotateX": false, "rotateZ": false,
                                        "rotateYCoin": true } ])");
    bool offQuarter = false;
    for (int i = 0; i < 40; ++i) {
        const float y = t.entity("P" + std::to_string(i)).localEulerAngles().y;
        EXPECT_GE(y, 0);
        // The bound is the largest quarter turn plus one full coin spin. The sum is not folded
        // back into 0 to 360, so 270 + 350 = 620 is a valid reading.
        EXPECT_LE(y, 270 + 360);
        // An angle of 200 leaves 20 after division by 90 and proves the free spin; one such copy
        // is enough, since a spin may happen to end on a quarter.
        offQuarter = offQuarter || std::fmod(y, 90.0f) != 0;
    }
    EXPECT_TRUE(offQuarter);
}

TEST_F(SceneryObjects, RandomPlacesStayInTheirRangesAndLeaveTheOtherCoordinates) {
    // The start values tell replacing from adding. x begins at 9, outside its range, so landing
    // within -2 to 2 means it was replaced; y begins at 5 and may gain up to 0.5, so it ends
    // between 5 and 5.5.
    loadCopies(40, R"("position": [9, 5, 2], "components": [ { "type": "SetRandomPosition",
        "randomPosX": true, "xMin": -2, "xMax": 2, "randomAddY": true, "yAdd": 0.5 } ])");
    for (int i = 0; i < 40; ++i) {
        const engine::Vec3 p = t.entity("P" + std::to_string(i)).localPosition();
        EXPECT_GE(p.x, -2);
        EXPECT_LE(p.x, 2);
        EXPECT_GE(p.y, 5);
        EXPECT_LE(p.y, 5.5f);
        EXPECT_EQ(p.z, 2);
    }
    // The second load reuses the names P0 to P19, so these lookups must find the new copies. Here
    // y is replaced, from 5 to somewhere in 10 to 12, while x keeps its 9.
    loadCopies(20, R"("position": [9, 5, 2], "components": [ { "type": "SetRandomPosition",
        "randomPosY": true, "yMin": 10, "yMax": 12 } ])");
    for (int i = 0; i < 20; ++i) {
        const engine::Vec3 p = t.entity("P" + std::to_string(i)).localPosition();
        EXPECT_EQ(p.x, 9);
        EXPECT_GE(p.y, 10);
        EXPECT_LE(p.y, 12);
    }
}

TEST_F(SceneryObjects, TheScrollingTextureKeepsMovingWhileItsRendererIsHidden) {
    t.loadInline(R"({ "entities": [ { "name": "Lava", "components": [
        { "type": "ShapeRenderer" }, { "type": "texture_scroll", "uvAnimationRate": [0.5, -1] } ] } ] })");
    engine::Renderer& renderer = *t.entity("Lava").get<engine::Renderer>();
    // Thirty frames are half a second, so the rates 0.5 and -1 give offsets of 0.25 and -0.5.
    t.frames(30);
    EXPECT_NEAR(renderer.textureOffset.x, 0.25f, 1e-4);
    EXPECT_NEAR(renderer.textureOffset.y, -0.5f, 1e-4);

    renderer.setEnabled(false);
    t.frames(30);
    // The hidden renderer keeps the offset it had, while the component's own uvOffset runs on to
    // 0.5.
    EXPECT_NEAR(renderer.textureOffset.x, 0.25f, 1e-4);
    EXPECT_NEAR(t.component<texture_scroll>("Lava").uvOffset.x, 0.5f, 1e-4);

    renderer.setEnabled(true);
    t.frames(1);
    // On its return the texture jumps to the accumulated offset plus one frame, about 0.508. Had
    // the scroll paused with the renderer, it would read about 0.258.
    EXPECT_NEAR(renderer.textureOffset.x, 0.5f + 0.5f / 60, 1e-4);
}

TEST_F(SceneryObjects, TheMaterialIndexPicksOneOfTheEntitysRenderers) {
    // The index counts the entity's renderers from 0, so 1 means the second one on the belt. Odd
    // has a single renderer and asks for index 4, which lies out of range.
    t.loadInline(R"({ "entities": [ { "name": "Belt", "components": [
        { "type": "ShapeRenderer" }, { "type": "ShapeRenderer" },
        { "type": "texture_scroll", "materialIndex": 1 } ] },
      { "name": "Odd", "components": [ { "type": "ShapeRenderer" }, { "type": "texture_scroll", "materialIndex": 4 } ] } ] })");
    t.frames(60);
    const auto renderers = t.entity("Belt").getAll<engine::Renderer>();
    EXPECT_EQ(renderers[0]->textureOffset.x, 0);
    // The scene gives no rate, so this relies on the default of 1 per second along x. After 60
    // frames the offset is 1 and has not been wrapped back to 0.
    EXPECT_NEAR(renderers[1]->textureOffset.x, 1, 1e-4);
    EXPECT_EQ(t.entity("Odd").get<engine::Renderer>()->textureOffset.x, 0);  // no such material: nothing moves
}

struct SignCase {
    float tileY;
    const char* shown;
};

TEST_F(SceneryObjects, AHeightSignShowsItsTilesHeightInWholeMetresHalvesToEven) {
    // The two halves tell the rounding rules apart: 999.5 goes up to the even 1000, but 998.5 goes
    // down to 998, where rounding halves away from zero would give 999. Both are exact as floats.
    // The values from 1000 up also check the thousands comma.
    const std::vector<SignCase> cases = {
        {999.5f, "1,000 M"}, {998.5f, "998 M"}, {1200, "1,200 M"}, {12.4f, "12 M"}, {0, "0 M"},
    };
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.tileY);
        // The post, board and sign add 3 + 2 + 1 = 6 metres to the tile's height, so a sign that
        // read its own position would show "6 M" for the tile at 0. The text is checked with no
        // frame run in between.
        t.loadInline(R"({ "entities": [ { "name": "Tile", "position": [0, )" + std::to_string(c.tileY) +
                     R"(], "children": [ { "name": "Post", "position": [1, 3], "children": [
                        { "name": "Board", "position": [0, 2], "children": [
                          { "name": "Sign", "position": [0, 1], "components": [
                            { "type": "Label" }, { "type": "sign_height" } ] } ] } ] } ] } ] })");
        EXPECT_EQ(t.component<engine::Label>("Tile/Post/Board/Sign").text, c.shown);
    }
}

// Under a holder that hides them, a sign's whole post goes, in the tile the
// holder starts with and in the tiles the column grows; elsewhere it shows.
TEST_F(SceneryObjects, AHolderThatHidesHeightSignsHidesTheWholePostOfEachTile) {
    // The same tile goes under both holders, so the HeightSignsHidden component is the one
    // difference that matters between them.
    const std::string tile = R"({ "name": "Tile", "position": [0, 4], "children": [
        { "name": "Post", "children": [ { "name": "Board", "children": [
          { "name": "Sign", "components": [ { "type": "Label" }, { "type": "sign_height" } ] } ] } ] } ] })";
    t.loadInline(R"({ "entities": [
        { "name": "Shown", "children": [ )" + tile + R"( ] },
        { "name": "Hidden", "components": [ { "type": "HeightSignsHidden" } ], "children": [ )" + tile + R"( ] } ] })");
    t.frames(1);
    EXPECT_TRUE(t.entity("Shown/Tile/Post").activeInHierarchy());
    EXPECT_EQ(t.component<engine::Label>("Shown/Tile/Post/Board/Sign").text, "4 M");
    // activeSelf looks at the post's own switch, so the test fails if merely the sign or the board
    // below it were turned off.
    EXPECT_FALSE(t.entity("Hidden/Tile").children().at(0)->activeSelf()) << "the post with its board, not only the text";
    EXPECT_TRUE(t.entity("Hidden/Tile").activeInHierarchy()) << "the tile itself still draws";
}

// The title shows the shaft with no height signs in it, however far it grows;
// a run's shaft keeps them.
TEST(SceneryScenes, TheTitlesShaftHasNoHeightSignsAndTheRunsHas) {
    struct Case {
        const char* scene;
        bool signs;
    };
    for (const Case c : {Case{"TitleScreen", false}, Case{"MainLevel", true}}) {
        SCOPED_TRACE(c.scene);
        // The game's state outlives a TestGame, so it is reset before each scene and once more
        // after the loop, to leave nothing behind for later tests.
        Korvo::GameManager::resetProcessState();
        quimbly::test::TestGame game;
        game.loadDataScene(c.scene);
        game.frames(120);
        int shown = 0;
        for (const engine::Entity* e : game.scene().findAllWithTag("Background")) {
            // Hidden signs have to be gathered too: on the title none may show, yet the list must
            // not be empty, or the count of 0 would prove nothing.
            std::vector<sign_height*> signs;
            e->getAllInChildren(signs, true);
            for (const sign_height* sign : signs) shown += sign->entity().activeInHierarchy() ? 1 : 0;
            EXPECT_FALSE(signs.empty()) << "the shaft's tiles carry signs";
        }
        // The title must show exactly none, while for the run a single visible sign is enough.
        EXPECT_EQ(shown > 0, c.signs) << shown << " signs showing";
    }
    Korvo::GameManager::resetProcessState();
}

TEST_F(SceneryObjects, TheBlockTiltOptionIsTheStoredChoice) {
    t.loadInline(R"({ "entities": [ { "name": "LevelManager", "tag": "LevelManager",
                                      "components": [ { "type": "ActiveMutators" } ] } ] })");
    const ActiveMutators& mutators = t.component<ActiveMutators>("LevelManager");
    // The field blocksTilt is true while the method BlocksTilt() says false with nothing stored:
    // the method answers from the store, not from the field.
    EXPECT_TRUE(mutators.blocksTilt);
    EXPECT_FALSE(mutators.disableBlockBreak);
    EXPECT_FALSE(mutators.BlocksTilt());
    // The choice is read anew at each call, so a change takes effect without loading the scene
    // again: 1 turns the tilt on and 0 turns it off.
    t.store().setInt("ABTest", 1);
    EXPECT_TRUE(mutators.BlocksTilt());
    t.store().setInt("ABTest", 0);
    EXPECT_FALSE(mutators.BlocksTilt());
}

}  // namespace
