// The first seconds of a run on the real main level, as a new player meets
// them: the coins within reach of the floor, the height counted after a
// revival, and a start that no falling block ruins before anything was done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiTree.hpp"
#include "platform/services/Random.hpp"
#include "platform/physics/Body.hpp"
#include "platform/render/Camera.hpp"
#include "player/PlayerController.hpp"
#include "world/CubesFalling.hpp"
#include "world/DrawnBounds.hpp"
#include "world/FallWarning.hpp"
#include "world/block.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/WorldTestSupport.hpp"

using Korvo::GameManager;
using quimbly::test::TestGame;

namespace {

class MainLevelStart : public world_test::WorldTest {
protected:
    MainLevelStart() { Korvo::UI::Korvo_UI_Manager::resetProcessState(); }
    void start(unsigned seed) {
        t.game().random().reseed(seed);
        t.loadDataScene("MainLevel");
        t.frames(1);
    }
    PlayerController& pc() { return t.component<PlayerController>("Player"); }
    float characterY() { return t.entity("Player").position().y; }
    float cameraY() { return t.scene().findWithTag("MainCamera")->position().y; }

    TestGame t;
};

// The revival lifts the character five metres and its jetpack boost throws
// him higher still: the height counted is one he really reached, and the
// camera keeps him on the screen on the way up and down.
TEST_F(MainLevelStart, AfterARevivalTheHeightCountedIsOneTheCharacterReachedAndTheCameraShowsHim) {
    start(3);
    t.frames(20);
    pc().Death("Block");
    t.seconds(1.5f);  // the continue screen is open
    pc().Restore();
    float highest = characterY();
    for (int frame = 0; frame < 150 && !pc().playerIsDead; ++frame) {
        t.frames(1);
        highest = std::max(highest, characterY());
        EXPECT_LE(GameManager::score, std::lround(highest)) << "frame " << frame;
        // The screen shows 9.2 m above and below the camera's middle.
        EXPECT_LT(std::abs(cameraY() - characterY()), 8.9f) << "off the screen in frame " << frame;
    }
    EXPECT_GT(highest, 10) << "the revival's boost carries him well above the 5 m lift";
    EXPECT_LE(t.store().getInt("HighestReach", 0), std::lround(highest));
}

// A thumb on an inventory slot: held, it does not steer the character (the
// slot lies far to his left); let go, it spends one jetpack and he flies.
TEST_F(MainLevelStart, ATapOnTheJetpackSlotSpendsOneAndNeverSteers) {
    start(2);
    GameManager::jetPackPowerups = 2;
    t.frames(2);
    const engine::Entity& slot = t.entity("Canvas/Inventory/JetSlot");
    const auto box = engine::screenBoxOf(slot, {static_cast<float>(t.inputState().screenWidth()),
                                                static_cast<float>(t.inputState().screenHeight())});
    ASSERT_TRUE(box);
    const engine::Vec2 at = box->rect.center();
    const float x = t.entity("Player").position().x;
    const uint64_t f = t.time().frameCount + 1;
    t.input().at(f).touchBegin(4, at);
    t.input().at(f + 20).touchEnd(4, at);
    for (int i = 0; i < 19; ++i) {
        t.frames(1);
        EXPECT_EQ(pc().moveXBounded, 0) << "frame " << i;
    }
    EXPECT_NEAR(t.entity("Player").position().x, x, 0.05f);
    EXPECT_EQ(pc().movementType, PlayerController::MovementType::standard) << "not before the finger is lifted";
    t.frames(2);
    EXPECT_EQ(pc().movementType, PlayerController::MovementType::jetpack);
    EXPECT_EQ(GameManager::jetPackPowerups, 1);
    EXPECT_EQ(t.store().getInt("JetPackPowerups", -1), 1);
}

// A newcomer on the keys who runs to and fro and jumps every half second,
// and hardly climbs, still finds the run's first coins within reach.
TEST_F(MainLevelStart, ANewcomerWhoHardlyClimbsStillCollectsTheFirstCoins) {
    for (unsigned seed : {1u, 2u, 3u}) {
        GameManager::resetProcessState();
        start(seed);
        const uint64_t from = t.time().frameCount + 1;
        for (uint64_t f = 0; f < 20 * 60; f += 30) t.input().hold("Jump", from + f, from + f + 6);
        for (uint64_t f = 0; f < 20 * 60; f += 240) {
            t.input().holdAxis("Horizontal", 1, from + f, from + f + 120);
            t.input().holdAxis("Horizontal", -1, from + f + 120, from + f + 240);
        }
        int most = 0;
        for (int frame = 0; frame < 15 * 60 && !pc().playerIsDead; ++frame) {
            t.frames(1);
            most = std::max(most, GameManager::coins);
        }
        EXPECT_GE(most, 3) << "seed " << seed;
    }
}

// A new player who does nothing at first is not killed by the first blocks:
// for the first seconds they fall beside him, never into his column.
TEST_F(MainLevelStart, NothingFallsIntoTheCharactersColumnWhileTheRunIsYoung) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        GameManager::resetProcessState();
        start(seed);
        const CubesFalling& spawner = t.component<CubesFalling>("LevelManager");
        ASSERT_GT(spawner.startSafeTime, 0);
        std::set<const engine::Entity*> seen;
        for (float age = 0; age < spawner.startSafeTime - 0.1f; age += quimbly::test::TestGame::kFrameTime) {
            t.frames(1);
            for (engine::Entity* e : t.entity("LevelManager").children()) {
                if (!e->get<block>() || !seen.insert(e).second) continue;
                EXPECT_GE(std::abs(e->position().x), spawner.startSafeHalfWidth - 1e-4f) << "seed " << seed;
            }
        }
        EXPECT_GT(seen.size(), 5u) << "seed " << seed;
        EXPECT_FALSE(pc().playerIsDead) << "seed " << seed;
    }
}

// Every block about to come into view from above is announced at the top
// of the screen, over its own column.
TEST_F(MainLevelStart, BlocksAboutToComeIntoViewAreAnnouncedOverTheirColumn) {
    start(2);
    const FallWarning& warning = t.component<FallWarning>("LevelManager");
    int framesWithMarkers = 0;
    for (int frame = 0; frame < 300; ++frame) {
        t.frames(1);
        if (warning.shown() == 0) continue;
        ++framesWithMarkers;
        const engine::Camera* camera = engine::Camera::main(t.scene());
        const float top = camera->viewportToPlane({0.5f, 1}, 0).y;
        for (const engine::Ref<block>& b : t.component<CubesFalling>("LevelManager").allBlocks) {
            if (!b || !b->entity().get<engine::Body>()->isDynamic()) continue;
            const float bottom = Korvo::drawnBoundsOf(b->entity()).min().y;
            if (bottom <= top || bottom > top + warning.lookAhead) continue;
            bool marked = false;
            for (engine::Entity* m : t.entity("LevelManager").children())
                marked |= m->name() == "fall_marker" && m->activeSelf() &&
                          std::abs(m->position().x - b->entity().position().x) < 0.01f;
            EXPECT_TRUE(marked) << "a block " << bottom - top << " m above the screen in frame " << frame;
        }
    }
    EXPECT_GT(framesWithMarkers, 30);
}

}  // namespace
