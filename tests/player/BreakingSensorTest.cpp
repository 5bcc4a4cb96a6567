// The character's breaking sensor: which touches strike a block, and the
// hit cones that show where a strike landed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/physics/Body.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/HitCone.hpp"
#include "player/PlayerController.hpp"
#include "player/PlayerDestroyBlockTrigger.hpp"
#include "support/TestGame.hpp"
#include "world/block.hpp"

namespace {

// Enough health that no strike breaks the block: strikes are counted as health lost.
constexpr int kHealthPool = 100;

// The character with its breaking sensor, and one block of each kind the
// sensor may meet. No cooldown on the blocks, so every strike counts.
const char* kScene = R"({ "entities": [
  { "name": "Player", "tag": "Player", "components": [ { "type": "PlayerController" } ],
    "children": [ { "name": "BreakSensor", "position": [0, 0.5],
                    "components": [ { "type": "PlayerDestroyBlockTrigger" } ] } ] },
  { "name": "Block", "tag": "block", "position": [0, 3],
    "components": [ { "type": "block", "blockHitCooldown": 0 } ] },
  { "name": "Spring", "tag": "spring", "position": [2, 3],
    "components": [ { "type": "block", "blockHitCooldown": 0 } ] },
  { "name": "Untagged", "position": [4, 3],
    "components": [ { "type": "block", "blockHitCooldown": 0 } ] },
  { "name": "BareBlock", "tag": "block", "position": [6, 3] } ] })";

// Most cases call the sensor's overlap handlers directly, with overlaps made by hand, so the
// physics has no say in what touches what.
class BreakingSensor : public testing::Test {
protected:
    BreakingSensor() {
        // This state outlives a single test, so it is cleared before the scene loads and again in
        // the destructor.
        Korvo::GameManager::resetProcessState();
        t.loadInline(kScene);
        // The controller's own steps would rewrite the state each case sets.
        controller().setEnabled(false);
        t.frames(1);
    }
    ~BreakingSensor() override { Korvo::GameManager::resetProcessState(); }

    PlayerController& controller() { return t.component<PlayerController>("Player"); }
    PlayerDestroyBlockTrigger& sensor() { return t.component<PlayerDestroyBlockTrigger>("Player/BreakSensor"); }
    block& blockAt(const std::string& name) { return t.component<block>(name); }
    engine::Overlap overlapWith(const std::string& name) {
        engine::Overlap o;
        o.other = &t.entity(name);
        return o;
    }
    // Strikes the block takes on entering and then in each of `steps` steps of overlap.
    std::pair<int, int> strikes(const std::string& name, int steps) {
        block& b = blockAt(name);
        // Refilled on every call, so a case starts from 100 whatever the one before took. One
        // strike on entering and three in the steps leave 99 and then 96, returned as {1, 3}. The
        // rules that depend on health go by blockHealth, which stays as the case set it.
        b.blockHealthCurrent = kHealthPool;
        const engine::Overlap o = overlapWith(name);
        sensor().onOverlapEnter(o);
        const int onEnter = kHealthPool - b.blockHealthCurrent;
        for (int i = 0; i < steps; ++i) sensor().onOverlapStay(o);
        return {onEnter, kHealthPool - b.blockHealthCurrent - onEnter};
    }

    quimbly::test::TestGame t;
};

struct RuleCase {
    const char* name;
    bool grounded, falling, jump, ghost, noBreak, fragile;
    int health;
    int onEnter, perStep;
};

// How the table reads: entering strikes a fragile block in any motion, and a solid one only while
// the character is rising, that is neither grounded nor falling. Steps of overlap go on striking
// if that first strike was allowed and the block's health is 1, or if a jump is requested,
// whatever the motion. Disabled breaking and ghosting each stop both kinds of strike, even with a
// jump requested.
TEST_F(BreakingSensor, StrikesFollowTheCharactersMotionTheBlocksKindAndTheJumpRequest) {
    const std::vector<RuleCase> cases = {
        // name                         grounded falling jump  ghost  noBreak fragile hp enter step
        {"grounded, fragile, 1 health", true, false, false, false, false, true, 1, 1, 1},
        {"grounded, fragile, 3 health", true, false, false, false, false, true, 3, 1, 0},
        {"grounded, solid", true, false, false, false, false, false, 1, 0, 0},
        {"falling, solid", false, true, false, false, false, false, 1, 0, 0},
        {"falling, fragile, 1 health", false, true, false, false, false, true, 1, 1, 1},
        {"rising, solid, 1 health", false, false, false, false, false, false, 1, 1, 1},
        {"rising, solid, 3 health", false, false, false, false, false, false, 3, 1, 0},
        {"grounded, jump requested", true, false, true, false, false, false, 3, 0, 1},
        {"falling, jump requested", false, true, true, false, false, false, 3, 0, 1},
        {"rising, jump requested", false, false, true, false, false, false, 3, 1, 1},
        {"block breaking disabled", false, false, true, false, true, true, 1, 0, 0},
        {"ghosting", false, false, true, true, false, true, 1, 0, 0},
    };
    constexpr int kSteps = 3;
    for (const RuleCase& c : cases) {
        // All cases share one scene, so each sets every field the table covers; one left out would
        // keep its value from the case before.
        PlayerController& p = controller();
        p.grounded = c.grounded;
        p.jumpInputTrigger = c.jump;
        p.ghostActive = c.ghost;
        p.disableBlockBreak = c.noBreak;
        // The sensor works this out anew when a frame runs, so no frame may come between here and
        // the strikes.
        sensor().isFalling = c.falling;
        blockAt("Block").isFragile = c.fragile;
        blockAt("Block").blockHealth = c.health;
        const auto [onEnter, inSteps] = strikes("Block", kSteps);
        EXPECT_EQ(onEnter, c.onEnter) << c.name;
        EXPECT_EQ(inSteps, c.perStep * kSteps) << c.name;
    }
}

TEST_F(BreakingSensor, SpringsCountAsBlocksButOtherTagsAndBareBlocksAreIgnored) {
    controller().jumpInputTrigger = true;  // the widest rule: every block under the sensor
    EXPECT_EQ(strikes("Spring", 1), std::make_pair(1, 1));
    // This entity does have a block component, so it is the missing tag alone that keeps it from
    // being struck.
    EXPECT_EQ(strikes("Untagged", 1), std::make_pair(0, 0));
    // strikes() is no use here, as it looks up a block component that this entity lacks. The two
    // calls just have to return.
    sensor().onOverlapEnter(overlapWith("BareBlock"));  // tagged, but nothing to strike
    sensor().onOverlapStay(overlapWith("BareBlock"));
}

// The sensor compares its height with that of the frame before. A drop of 0.01 is enough to count
// as falling, and the next frame without movement clears it again, so the flag does not outlast
// the motion. Each move gets exactly one frame, which ties each expected value to one
// displacement.
TEST_F(BreakingSensor, TheSensorIsFallingOnlyInFramesItMovedDown) {
    engine::Entity& character = t.entity("Player");
    const std::vector<std::pair<float, bool>> moves = {{0, false}, {-0.01f, true}, {0, false}, {0.5f, false},
                                                       {-2, true}};
    for (const auto& [dy, falling] : moves) {
        const engine::Vec3 p = character.position();
        character.setPosition({p.x, p.y + dy, p.z});
        t.frames(1);
        EXPECT_EQ(sensor().isFalling, falling) << "moved by " << dy;
    }
}

// Through the real physics: a character jumping up into a one-health block
// breaks it, unless it is ghosting.
TEST(BreakingSensorPhysics, ACharacterRisingIntoASingleHealthBlockBreaksIt) {
    for (const bool ghosting : {false, true}) {
        Korvo::GameManager::resetProcessState();
        quimbly::test::TestGame t;
        t.loadInline(R"({ "entities": [
          { "name": "Player", "tag": "Player", "components": [
              { "type": "Body", "kind": "dynamic", "gravityScale": 0 },
              { "type": "BoxCollider", "size": [0.5, 0.5] },
              { "type": "PlayerController" } ],
            "children": [ { "name": "BreakSensor", "position": [0, 0.3], "components": [
                { "type": "BoxCollider", "size": [0.4, 0.2], "sensor": true },
                { "type": "PlayerDestroyBlockTrigger" } ] } ] },
          { "name": "Rock", "tag": "block", "position": [0, 2], "components": [
              { "type": "Body", "kind": "static", "gravityScale": 0 },
              { "type": "BoxCollider", "size": [1, 1] },
              { "type": "block", "blockHealth": 1 } ] } ] })");
        engine::Entity& character = t.entity("Player");
        PlayerController& controller = *character.get<PlayerController>();
        // Switched off so that its own steps change neither the velocity nor the state set here.
        controller.setEnabled(false);
        controller.ghostActive = ghosting;
        // A Ref can be asked whether its entity still exists; a plain pointer would dangle once
        // the block is destroyed.
        engine::Ref<engine::Entity> rock(&t.entity("Rock"));
        character.get<engine::Body>()->setVelocity({0, 4});
        // Without gravity, 4 units a second would cover the 2 units to the rock's centre in half a
        // second, so one second leaves ample time for the contact.
        t.seconds(1);
        EXPECT_EQ(rock.alive(), ghosting) << (ghosting ? "ghosting" : "not ghosting");
    }
    // Each pass clears the state only at its start, so the last pass needs this one.
    Korvo::GameManager::resetProcessState();
}

// ---- hit cones ------------------------------------------------------------------------------

class BreakingHitCone : public BreakingSensor {
protected:
    // Builds a cone under the block, with the Animator on a child entity. Both are in place before
    // the frame runs, so the HitCone can find its Animator when it starts. The local cone is the
    // entity and hides the member, hence this->cone for the component.
    BreakingHitCone() {
        engine::Entity& cone = t.scene().createEntity("Cone", &t.entity("Block"));
        engine::Entity& look = t.scene().createEntity("Look", &cone);
        anim = &look.add<engine::Animator>();
        this->cone = &cone.add<HitCone>();
        t.frames(1);
    }
    engine::Animator* anim = nullptr;
    HitCone* cone = nullptr;
};

TEST_F(BreakingHitCone, AStruckConePlaysItsHitOnlyWhileTheBreakingSensorTouchesIt) {
    const engine::Overlap bySensor = overlapWith("Player/BreakSensor");
    const engine::Overlap byOther = overlapWith("Spring");

    cone->Hit();
    EXPECT_FALSE(anim->isTriggerSet("hit")) << "nothing touches the cone";

    cone->onOverlapEnter(byOther);
    cone->Hit();
    EXPECT_FALSE(anim->isTriggerSet("hit")) << "only the breaking sensor counts";

    cone->onOverlapEnter(bySensor);
    cone->Hit();
    EXPECT_TRUE(anim->isTriggerSet("hit"));

    // Without this the trigger from the successful hit would still be set, and the last check
    // could not tell that the next Hit() was refused.
    anim->resetTrigger("hit");
    cone->onOverlapExit(byOther);
    EXPECT_TRUE(cone->touchingPlayer) << "another collider leaving changes nothing";
    cone->onOverlapExit(bySensor);
    cone->Hit();
    EXPECT_FALSE(anim->isTriggerSet("hit"));

    // The sensor has left by now, so a step of overlap must mark the contact by itself, with no
    // new enter before it.
    cone->onOverlapStay(bySensor);
    EXPECT_TRUE(cone->touchingPlayer);
}

}  // namespace
