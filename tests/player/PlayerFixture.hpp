#pragma once
// The character's tests share one scene: a camera, the death overlay and the
// character with its sensors, model parts and effects, plus whatever blocks
// and hazards a test adds. The fixture starts every test from the game state
// of a fresh process, records sounds and haptics, and offers direct access to
// the controller and its body.
//
// Two ways of driving it:
//   - steps(n): physics steps only, with every hook of the step (no frames, so
//     blocks authored static stay static and the per-frame input latch does
//     not overwrite latches a test has set);
//   - t.frames(n): whole frames, for timed sequences.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/physics/Body.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "player/PlayerController.hpp"
#include "support/GameSounds.hpp"
#include "support/SoundLog.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace player_test {

using quimbly::test::kCharacterSounds;

inline std::string sfx(const std::string& name) { return "event:/General SFX/" + name; }
inline std::string powerupSfx(const std::string& name) { return "event:/General SFX/Powerup SFX/" + name; }

// The character: a 0.5 x 1 box of mass 1 standing at `position`, with small
// feet under the one-way effector, and sensors below (ground), around (wall)
// and above (crush) it. `controller` adds fields to its PlayerController.
inline std::string characterJson(const std::string& position = "[0, 0.5]", const std::string& controller = "") {
    return R"({ "name": "Player", "tag": "Player", "position": )" + position + R"(,
      "components": [
        { "type": "Body", "kind": "dynamic", "mass": 1, "fixedRotation": true, "material": "player" },
        { "type": "BoxCollider", "size": [0.5, 1] },
        { "type": "BoxCollider", "size": [0.4, 0.1], "offset": [0, -0.45], "usedByEffector": true },
        { "type": "OneWayEffector", "rotationalOffset": 180 },
        { "type": "ShapeRenderer" },
        { "type": "PlayerController", "character": "@Player/Model", "char_anim": "@Player/Model",
          "shield_anim": "@Player/Bubble", "Death_Circle": "@Overlay", "jetpackModel": "@Player/Jetpack",
          "jetpack_PART": "@Player/Jetpack/Flame", "magnet_PART": "@Player/Magnet")" + controller + R"( } ],
      "children": [
        { "name": "Model", "tag": "ghostMat", "components": [
            { "type": "Animator" }, { "type": "ShapeRenderer", "color": [1, 1, 1, 1] },
            { "type": "ghostMaterialChange", "ghostMaterial": { "color": [1, 1, 1, 0.4] } } ] },
        { "name": "Bubble", "components": [ { "type": "Animator" } ] },
        { "name": "Jetpack", "active": false, "children": [
            { "name": "Flame", "components": [ { "type": "ParticleEffect" } ] } ] },
        { "name": "Magnet", "active": false },
        { "name": "GroundCheck", "position": [0, -0.5], "components": [
            { "type": "BoxCollider", "size": [0.4, 0.1], "sensor": true },
            { "type": "PlayerTouchCheck", "checkType": "groundCheck" } ] },
        { "name": "WallCheck", "components": [
            { "type": "BoxCollider", "size": [0.7, 0.6], "sensor": true },
            { "type": "PlayerTouchCheck", "checkType": "wallCheck" } ] },
        { "name": "CrushCheck", "position": [0, 0.5], "components": [
            { "type": "BoxCollider", "size": [0.4, 0.1], "sensor": true },
            { "type": "PlayerDieTrigger" } ] } ] })";
}

// A block of the pile at `position` with `scale`, static as it rests on the
// pile; `blockFields` adds fields to its block component.
inline std::string blockJson(const std::string& name, const std::string& position, const std::string& scale = "[1, 1]",
                             const std::string& blockFields = "", const std::string& bodyKind = "static") {
    return R"({ "name": ")" + name + R"(", "tag": "block", "position": )" + position + R"(, "scale": )" + scale + R"(,
      "components": [ { "type": "Body", "kind": ")" + bodyKind + R"(", "gravityScale": 0, "mass": 100 },
                      { "type": "BoxCollider" },
                      { "type": "block", "blockHitCooldown": 0)" + blockFields + R"( } ] })";
}

inline const std::string kCamera =
    R"({ "name": "Camera", "tag": "MainCamera", "position": [0, 0, -16], "components": [ { "type": "Camera" } ] })";
inline const std::string kOverlay = R"({ "name": "Overlay", "components": [ { "type": "Animator" } ] })";

class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture() {
        Korvo::GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::controlScheme = 1;  // follow the finger, the stored default
    }

    // The camera, the overlay, the character and `extra` entities; started.
    void load(std::initializer_list<std::string> extra = {}, const std::string& character = characterJson()) {
        std::string list = kCamera + "," + kOverlay + "," + character;
        for (const std::string& e : extra) list += "," + e;
        t.loadInline(R"({ "entities": [)" + list + "] }");
        t.scene().runStarts();
        t.time().deltaTime = t.time().fixedDeltaTime;  // for operations called outside a step
    }

    void steps(int n) { t.physicsSteps(n); }

    PlayerController& pc() { return t.component<PlayerController>("Player"); }
    engine::Body& body() { return t.component<engine::Body>("Player"); }
    engine::Animator& modelAnimator() { return t.component<engine::Animator>("Player/Model"); }
    engine::Animator& overlay() { return t.component<engine::Animator>("Overlay"); }
    engine::InputState& input() { return t.inputState(); }

    // The velocity change that one world step gives the forces the
    // controller has applied, with the controller itself held still.
    engine::Vec2 velocityChangeOfOneStep() {
        pc().setEnabled(false);
        body().setLinearDrag(0);
        const engine::Vec2 before = body().velocity();
        steps(1);
        pc().setEnabled(true);
        return body().velocity() - before;
    }

    int haptics(engine::HapticKind kind) {
        int n = 0;
        for (engine::HapticKind k : t.haptics().played()) n += k == kind;
        return n;
    }

    quimbly::test::TestGame t;
    quimbly::test::SoundLog sounds{t, kCharacterSounds};
};

}  // namespace player_test
