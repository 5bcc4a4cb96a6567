// The first seconds of a run on the real main level, as a new player meets
// them: the coins within reach of the floor, the height counted after a
// revival, and a start that no falling block ruins before anything was done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Random.hpp"
#include "player/PlayerController.hpp"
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

}  // namespace
