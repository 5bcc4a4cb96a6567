// The camera shake: which request wins, how far it throws the camera, and
// that it runs out in real time even while the game is paused.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ParticleEffect.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/Camera2DFollow.hpp"
#include "player/CameraShake.hpp"
#include "support/TestGame.hpp"

namespace {

using engine::Vec3;

const char* kScene = R"({ "entities": [
  { "name": "Cam", "tag": "MainCamera", "position": [0, 2.8, -16], "components": [
      { "type": "Camera" }, { "type": "Camera2DFollow", "yMaxValue": 100 },
      { "type": "CameraShake", "rocks": "@Cam/Rocks" } ],
    "children": [ { "name": "Rocks", "components": [
        { "type": "ParticleEffect", "playOnStart": false } ] } ] },
  { "name": "Player", "tag": "Player", "position": [0, 2, 0] } ] })";

class CameraShakeTest : public testing::Test {
protected:
    CameraShakeTest() {
        t.loadInline(kScene);
        t.frames(2);
    }
    CameraShake& shake() { return t.component<CameraShake>("Cam"); }
    Camera2DFollow& follow() { return t.component<Camera2DFollow>("Cam"); }
    engine::ParticleEffect& rocks() { return t.component<engine::ParticleEffect>("Cam/Rocks"); }
    Vec3 restPoint() { return follow().m_CurrentPosition + Vec3{0, follow().yAddValue, 0}; }

    quimbly::test::TestGame t;
};

struct RequestCase {
    const char* name;
    float durationModifier;
    float requested;
    bool replaces;
    float clockAfter;     // real seconds left of the shake after the request
    float strengthAfter;  // with a request of strength 2 and a strength modifier of 1.5
};

TEST_F(CameraShakeTest, AShorterRequestNeverCutsARunningShakeShort) {
    const std::vector<RequestCase> cases = {
        {"shorter: ignored", 1, 0.1f, false, 0.2f, 0.7f},
        {"as long: ignored", 1, 0.2f, false, 0.2f, 0.7f},
        {"longer: replaces", 1, 0.3f, true, 0.3f, 3},
        {"lengthened by the modifier: replaces", 2, 0.15f, true, 0.3f, 3},
    };
    for (const RequestCase& c : cases) {
        CameraShake& s = shake();
        s.shakeDurationClock = 0.2f;
        s.currentShakeDuration = 0.25f;
        s.shakeStrength = 0.7f;
        s.durationModifier = c.durationModifier;
        s.shakeModifier = 1.5f;
        s.Shake(c.requested, 2);
        EXPECT_FLOAT_EQ(s.shakeDurationClock, c.clockAfter) << c.name;
        EXPECT_FLOAT_EQ(s.currentShakeDuration, c.replaces ? c.clockAfter : 0.25f) << c.name;
        EXPECT_FLOAT_EQ(s.shakeStrength, c.strengthAfter) << c.name;
    }
}

TEST_F(CameraShakeTest, APausedGameStillShakesAndTheShakeRunsOutInRealSeconds) {
    t.time().timeScale = 0;
    const double gameTime = t.time().time;
    shake().Shake(0.25f, 1);
    const Vec3 rest = restPoint();
    bool moved = false;
    for (int frame = 1; frame <= 14; ++frame) {  // 0.233 real seconds
        const float left = shake().shakeDurationClock;
        t.frames(1);
        const float offset = (t.entity("Cam").localPosition() - rest).length();
        ASSERT_LE(offset, 1.0f * left / 0.25f + 1e-5f) << "frame " << frame << ": fades with the time left";
        moved = moved || offset > 0;
        EXPECT_TRUE(rocks().isPlaying()) << "frame " << frame;
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(shake().shakeDurationClock, 0);
    t.frames(2);  // 0.267 s
    EXPECT_LE(shake().shakeDurationClock, 0);
    t.frames(1);
    EXPECT_FALSE(rocks().isPlaying());
    EXPECT_EQ(t.time().time, gameTime) << "game time stood still throughout";
}

// The follow camera keeps moving during a shake; every frame's throw is
// measured from its latest rest point, so the camera does not wander off.
TEST_F(CameraShakeTest, TheShakeCentresOnTheFollowCamerasLatestRestPoint) {
    t.entity("Player").setPosition({0, 6, 0});
    shake().Shake(1, 0.5f);
    for (int frame = 0; frame < 50; ++frame) {
        t.frames(1);
        ASSERT_LE((t.entity("Cam").localPosition() - restPoint()).length(), 0.5f + 1e-5f) << "frame " << frame;
    }
    EXPECT_GT(restPoint().y, 3.5f) << "the rest point followed the character up";
}

}  // namespace
