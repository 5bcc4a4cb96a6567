// The character as the game ships it: the template in data/templates/player,
// dropped into a small shaft, driven through the same virtual inputs a
// keyboard gives, with its own mass, sensors and tuning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "core/GameManager.hpp"
#include "platform/physics/Body.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/DrawPose.hpp"
#include "platform/scene/Entity.hpp"
#include "player/PlayerController.hpp"
#include "player/ScreenWrap.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace {

std::string readTemplate(const std::string& path) {
    std::ifstream in(std::string(QUIMBLY_DATA_DIR) + "/" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A wall-jumpable block of the pile, resting (static) where it is put.
std::string wallBlock(const std::string& name, float x, float y, float w, float h) {
    return R"({ "name": ")" + name + R"(", "tag": "block", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "scale": [)" + std::to_string(w) + ", " + std::to_string(h) + R"(],
      "components": [ { "type": "Body", "kind": "static", "gravityScale": 0, "mass": 5 },
                      { "type": "BoxCollider" },
                      { "type": "block", "blockHealth": 50 } ] })";
}

// A shaft like the level's: floor top at y 0, walls inside at x -4.5 and 4.5.
class CharacterTemplate : public ::testing::Test {
protected:
    CharacterTemplate() {
        Korvo::GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::controlScheme = 1;  // follow the finger, the stored default
    }

    // `extra`: more entities, each after a comma.
    void load(const std::string& extra = "") {
        std::string scene = R"({ "entities": [
          { "name": "Camera", "tag": "MainCamera", "position": [0, 5, -16], "components": [ { "type": "Camera" } ] },
          { "name": "Audio", "tag": "AudioManager", "components": [ { "type": "AudioManager" } ] },
          { "name": "Floor", "tag": "block", "position": [0, -1.2], "scale": [9, 2.4],
            "components": [ { "type": "Body", "kind": "static" }, { "type": "BoxCollider" } ] },
          { "name": "LeftWall", "tag": "BlockEdge", "position": [-5, 40], "scale": [1, 84],
            "components": [ { "type": "Body", "kind": "static" }, { "type": "BoxCollider" } ] },
          { "name": "RightWall", "tag": "BlockEdge", "position": [5, 40], "scale": [1, 84],
            "components": [ { "type": "Body", "kind": "static" }, { "type": "BoxCollider" } ] },
          { "name": "Player", "template": "#templates/player/Quimbly", "position": [0, 0.03] })" + extra + "] }";
        t.loadInline(scene, {{"templates/player/Quimbly", readTemplate("templates/player/Quimbly")}});
    }

    PlayerController& pc() { return t.component<PlayerController>("Player"); }
    engine::Body& body() { return t.component<engine::Body>("Player"); }
    engine::Vec3 feet() { return t.entity("Player").position(); }
    engine::Animator& anim() { return t.component<engine::Animator>("Player/Rig"); }

    // Runs frames until `done` or `limit` frames; returns the frames run.
    template <class F>
    int runUntil(int limit, F done) {
        for (int i = 0; i < limit; ++i) {
            t.frames(1);
            if (done()) return i + 1;
        }
        return limit;
    }

    quimbly::test::TestGame t;
};

TEST_F(CharacterTemplate, StandsOnTheFloorWithEveryPartWired) {
    load();
    t.frames(60);
    EXPECT_TRUE(pc().grounded);
    EXPECT_NEAR(feet().y, 0, 0.03) << "the entity's origin is at the feet";
    EXPECT_NEAR(body().velocity().y, 0, 1e-3f);
    EXPECT_NEAR(body().mass(), 0.6f, 1e-4f);
    EXPECT_TRUE(pc().character && pc().char_anim && pc().shield_anim && pc().Death_Circle);
    EXPECT_TRUE(pc().jetpackModel && pc().jetpack_PART && pc().magnet_PART);
    EXPECT_FALSE(pc().jetpackModel->activeSelf());
    EXPECT_FALSE(pc().magnet_PART->activeSelf());
    EXPECT_GE(pc().ghost_objects.size(), 10u) << "the model's parts take the ghost look";
    EXPECT_FALSE(pc().holdingWall());
}

// The model is two flat figures: the side view shows while running (mirrored
// for the left), the front view while standing; the other one folds to nothing.
TEST_F(CharacterTemplate, RunsBothWaysShowingItsSideAndStopsFacingTheCamera) {
    for (float direction : {1.0f, -1.0f}) {
        load();
        t.frames(20);
        const float x0 = feet().x;
        const uint64_t f = t.time().frameCount + 1;
        t.input().holdAxis("Horizontal", direction, f, f + 24);
        t.frames(20);
        EXPECT_GT((feet().x - x0) * direction, 2.5f) << direction;
        EXPECT_TRUE(anim().getBool("isRunning"));
        EXPECT_FLOAT_EQ(pc().character->eulerAngles().y, direction > 0 ? 90 : 270);
        EXPECT_NEAR(engine::realPoseOf(t.entity("Player/Rig/Model/Side/Body")).scale.x, direction, 1e-3f);
        EXPECT_NEAR(engine::realPoseOf(t.entity("Player/Rig/Model/Front/Body")).scale.x, 0, 1e-3f);

        t.frames(40);  // let go: the drag brings it to a stop
        EXPECT_NEAR(body().velocity().x, 0, 0.5f) << direction;
        EXPECT_FALSE(anim().getBool("isRunning"));
        EXPECT_NEAR(std::fabs(engine::realPoseOf(t.entity("Player/Rig/Model/Front/Body")).scale.x), 1, 1e-3f);
        EXPECT_NEAR(engine::realPoseOf(t.entity("Player/Rig/Model/Side/Body")).scale.x, 0, 1e-3f);
    }
}

// A held jump input brakes the rise (a finger kept on the screen); a tap on a key does not.
TEST_F(CharacterTemplate, JumpsAboutThreeUnitsHeldAndHigherTapped) {
    struct Case {
        int heldFrames;
        float lowest, highest;
    };
    const Case cases[] = {{60, 2.7f, 3.6f}, {1, 4.2f, 5.2f}};
    for (const Case& c : cases) {
        load();
        t.frames(20);
        const uint64_t f = t.time().frameCount + 1;
        t.input().hold("Jump", f, f + static_cast<uint64_t>(c.heldFrames));
        float top = feet().y;
        runUntil(90, [&] {
            top = std::max(top, feet().y);
            return false;
        });
        EXPECT_GT(top, c.lowest) << "held " << c.heldFrames << " frames";
        EXPECT_LT(top, c.highest) << "held " << c.heldFrames << " frames";
        EXPECT_TRUE(pc().grounded) << "landed again";
    }
}

TEST_F(CharacterTemplate, HoldsOnToAWallAndJumpsOffItHigher) {
    load(",\n" + wallBlock("Wall", 2.0f, 3.0f, 1.0f, 6.0f));
    t.frames(20);
    const uint64_t f = t.time().frameCount + 1;
    t.input().holdAxis("Horizontal", 1, f, f + 400);  // pushing into the wall all along
    t.input().hold("Jump", f + 20, f + 21);
    const int frames = runUntil(120, [&] { return pc().holdingWall(); });
    ASSERT_LT(frames, 120) << "never took hold of the wall";
    t.frames(10);
    const float held = feet().y;
    EXPECT_GT(held, 2);
    EXPECT_TRUE(anim().getBool("holding"));
    t.frames(30);
    EXPECT_NEAR(feet().y, held, 0.02f) << "the hold keeps it up";

    const uint64_t g = t.time().frameCount + 1;
    t.input().hold("Jump", g, g + 1);
    float top = held;
    runUntil(40, [&] {
        top = std::max(top, feet().y);
        return false;
    });
    EXPECT_GT(top, held + 3) << "a wall jump beats a ground jump";
}

// The wrap is on from the start (the ghost switches it on and off), so its
// sides must lie where only a ghost, with no solid box, can reach.
TEST_F(CharacterTemplate, OnlyAGhostPassesTheShaftWallToTheOtherSide) {
    load();
    t.frames(10);
    const ScreenWrap& wrap = t.component<ScreenWrap>("Player");
    EXPECT_FALSE(wrap.enabled()) << "the wrap is the ghost's alone";
    const uint64_t f = t.time().frameCount + 1;
    t.input().holdAxis("Horizontal", 1, f, f + 200);
    t.frames(60);
    EXPECT_GT(feet().x, 4.1f);
    EXPECT_LT(feet().x, 4.3f) << "against the wall, not through it";

    pc().GhostPowerup();
    const int frames = runUntil(60, [&] { return feet().x < 0; });
    EXPECT_LT(frames, 60) << "the ghost wrapped to the left side";
    EXPECT_TRUE(wrap.enabled());
    pc().ghostClock = 0;
    t.frames(3);
    EXPECT_FALSE(wrap.enabled());
}

// Standing, the character is pulled into the ground at full strength: the
// thrust must beat that, or a jetpack picked up on the ground never lifts off
// (and in jetpack movement there is no jumping).
TEST_F(CharacterTemplate, AJetpackLiftsItOffTheGroundAndClimbsNearItsTopSpeed) {
    load();
    t.frames(20);
    pc().JetpackStart();
    t.frames(5);
    ASSERT_LT(runUntil(400, [&] { return pc().grounded; }), 400) << "landed again after the start's boost";
    const float ground = feet().y;
    const uint64_t f = t.time().frameCount + 1;
    t.input().hold("Jump", f, f + 120);
    float top = feet().y;
    float fastest = 0;
    runUntil(90, [&] {
        top = std::max(top, feet().y);
        fastest = std::max(fastest, body().velocity().y);
        return false;
    });
    EXPECT_EQ(pc().movementType, PlayerController::MovementType::jetpack);
    EXPECT_GT(top, ground + 8) << "1.5 s of thrust from the ground";
    // The cap holds the climb near the top speed; one step's thrust comes on top of it.
    EXPECT_GT(fastest, pc().jetpackMaxSpeed);
    EXPECT_LT(fastest, 1.5f * pc().jetpackMaxSpeed);
}

TEST_F(CharacterTemplate, TheIrisClosesOnADeathAndOpensOnTheRevival) {
    load();
    t.frames(20);
    // The character's animator shrinks the overlay round it while "Dead" holds.
    auto irisScale = [&] { return anim().overlayFor(*pc().Death_Circle).scale; };
    EXPECT_FLOAT_EQ(irisScale(), 1) << "open while alive";
    pc().Death("Lava");
    t.seconds(1.0f);  // 0.2 game seconds at the death's time scale
    EXPECT_LT(irisScale(), 0.1f) << "closed round the character";
    EXPECT_TRUE(anim().getBool("Dead"));
    pc().Restore();
    t.seconds(0.4f);
    EXPECT_FLOAT_EQ(irisScale(), 1);
    EXPECT_FALSE(anim().getBool("Dead"));
}

}  // namespace
