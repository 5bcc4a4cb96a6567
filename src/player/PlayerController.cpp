/*
 * Drives the character from two callbacks: onTick samples the jump input each frame, and
 * onPhysicsStep does the moving in a fixed order. While the character lives, aliveStep turns input
 * into a horizontal velocity, adds gravity as a force, and then either flies or jumps. alwaysStep
 * follows, dead or alive, with the timers, the animation and the level's rules. The steps pass
 * results on through fields such as moveXBounded, currentGravity and willSlip, so their order
 * matters. Upgrade values come from the game manager, on start and on each enable.
 */
#include "player/PlayerController.hpp"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.hpp"
#include "core/GameManager.hpp"
#include "platform/input/InputState.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "player/HeldSound.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/ActiveMutators.hpp"

using engine::Vec2;
using engine::Vec3;

void PlayerController::fields(engine::Fields<PlayerController>& f) {
    f.field("character", &PlayerController::character);
    f.field("char_anim", &PlayerController::char_anim);
    f.field("shield_anim", &PlayerController::shield_anim);
    f.field("Death_Circle", &PlayerController::Death_Circle);
    f.field("GameOverMenu", &PlayerController::GameOverMenu);
    f.field("jetpackModel", &PlayerController::jetpackModel);
    f.field("jetpack_PART", &PlayerController::jetpack_PART);
    f.field("magnet_PART", &PlayerController::magnet_PART);

    // For stored settings 0 to 2, refreshControlScheme overwrites this field on each physics step,
    // so a value from scene data holds only until the first one.
    f.field("controlType", &PlayerController::controlType,
            {{"tilt", 0}, {"virtualJoystick", 1}, {"stickWithJumpButton", 2}, {"followFinger", 3}});
    f.field("movementType", &PlayerController::movementType, {{"standard", 0}, {"jetpack", 1}});
    f.field("playerSpeed", &PlayerController::playerSpeed);
    f.field("playerMaxSpeed", &PlayerController::playerMaxSpeed);
    f.field("DragConstantX", &PlayerController::DragConstantX);
    f.field("tiltSensitivity", &PlayerController::tiltSensitivity);
    f.field("joystickDeadZone", &PlayerController::joystickDeadZone);
    f.field("joystickKorvoDownDistance", &PlayerController::joystickKorvoDownDistance);
    f.field("followFingerJumpLine", &PlayerController::followFingerJumpLine);

    f.field("normalGravityScale", &PlayerController::normalGravityScale);
    f.field("fallMultiplier", &PlayerController::fallMultiplier);
    f.field("lowJumpMultiplier", &PlayerController::lowJumpMultiplier);
    f.field("quadDragConstantY", &PlayerController::quadDragConstantY);
    f.field("maxGroundedAngle", &PlayerController::maxGroundedAngle);
    f.field("jumpHeight", &PlayerController::jumpHeight);
    f.field("jumpCooldown", &PlayerController::jumpCooldown);
    f.field("wallJumpSpeed", &PlayerController::wallJumpSpeed);
    f.field("wallJumpHeight", &PlayerController::wallJumpHeight);
    f.field("wallSlideSpeedMax", &PlayerController::wallSlideSpeedMax);
    f.field("smokeCooldown", &PlayerController::smokeCooldown);
    f.field("korvoDownDuration", &PlayerController::korvoDownDuration);
    f.field("korvoDownClock", &PlayerController::korvoDownClock);

    f.field("jetpackForce", &PlayerController::jetpackForce);
    f.field("jetpackMaxSpeed", &PlayerController::jetpackMaxSpeed);
    f.field("jetpackGravity", &PlayerController::jetpackGravity);
    f.field("jetpackDuration", &PlayerController::jetpackDuration);
    f.field("jetpackInitialBoost", &PlayerController::jetpackInitialBoost);
    f.field("jetpackEndHoverDuration", &PlayerController::jetpackEndHoverDuration);
    f.field("shieldDuration", &PlayerController::shieldDuration);
    f.field("shieldUses", &PlayerController::shieldUses);
    f.field("triggeredShieldCooldown", &PlayerController::triggeredShieldCooldown);
    f.field("coinMagDuration", &PlayerController::coinMagDuration);
    f.field("magnetRange", &PlayerController::magnetRange);
    f.field("ghostDuration", &PlayerController::ghostDuration);

    f.field("invinsibleTime", &PlayerController::invinsibleTime);
    f.field("ReviveCost", &PlayerController::ReviveCost);

    f.field("jetpackInitiate_snd", &PlayerController::jetpackInitiate_snd);
    f.field("jetpackThrust_snd", &PlayerController::jetpackThrust_snd);
    f.field("jetpackRelease_snd", &PlayerController::jetpackRelease_snd);
    f.field("shield_snd", &PlayerController::shield_snd);
    f.field("magnet_snd", &PlayerController::magnet_snd);
    f.field("ghost_snd", &PlayerController::ghost_snd);

    // Operations are found by these strings, as component_by_name::call does, so renaming one
    // makes such a call return false and do nothing.
    f.op("JumpButtonInput", &PlayerController::JumpButtonInput);
    f.op("Restore", &PlayerController::Restore);
    f.op("JetpackStart", &PlayerController::JetpackStart);
    f.op("Shield", &PlayerController::Shield);
    f.op("GhostPowerup", &PlayerController::GhostPowerup);
    f.op("CoinMagPowerup", &PlayerController::CoinMagPowerup);
    f.op("StartSmokeJump", &PlayerController::StartSmokeJump);
}

// ---- set-up ------------------------------------------------------------------------------

void PlayerController::onStart() {
    MainCamera = engine::Camera::main(scene());
    gameManager = scene().findWithTag("GameManager");
    rb = entity().get<engine::Body>();
    // ObeyGravity adds the pull itself as a force; with the body's own gravity left on, the two
    // would add up.
    if (rb) rb->setGravityScale(0);
    em = jetpack_PART;
    if (!scene().findObjectOfType<Korvo::Audio::AudioManager>()) engine::log::error("No AudioManager found in scene");
    // Needs gameManager, which is looked up above; without it nothing is copied.
    copyUpgrades();
    ghost_objects.clear();
    for (engine::Entity* e : scene().findAllWithTag("ghostMat")) ghost_objects.emplace_back(e);
    // The character carries its wrap switched off; only the ghost turns it on.
    setScreenWrapEnabled(ghostActive);
}

// Copies nothing until onStart has found the manager; after that, each enable takes over the
// manager's current values.
void PlayerController::onEnable() { copyUpgrades(); }

// The game manager's ladders reach a new character here. Level 0 keeps this
// character's own values, and so does a negative level, for which the manager
// skipped its ladder and holds no values at all.
void PlayerController::copyUpgrades() {
    engine::Entity* holder = gameManager.get();
    const auto* manager = holder ? holder->get<Korvo::GameManager>() : nullptr;
    if (!manager) return;
    // Each ladder is tested on its own: with shield level 2 and magnet level 0, only the shield
    // values change.
    if (manager->shieldUpgrades > 0) {
        shieldDuration = static_cast<float>(manager->shieldDuration);
        shieldUses = manager->shieldUses;
    }
    if (manager->jetUpgrades > 0) {
        jetpackDuration = static_cast<float>(manager->jetPackDuration);
        jetpackMaxSpeed = static_cast<float>(manager->jetPackSpeed);
        jetpackGravity = static_cast<float>(manager->playerGravity);
    }
    if (manager->magnetUpgrades > 0) {
        coinMagDuration = static_cast<float>(manager->magnetDuration);
        magnetRange = manager->magnetRange;
    }
    if (manager->ghostUpgrades > 0) ghostDuration = static_cast<float>(manager->GhostDuration);
}

void PlayerController::onDestroy() {
    // Held sounds must not outlive the character (a thrust loop would play on
    // into the next scene).
    for (engine::EventInstance* ev : {&jetpackThrust_sndEv, &shield_sndEv, &magnet_sndEv, &ghost_sndEv}) {
        // The fade has to be asked for while the handle is still held, so the stop comes before
        // the release.
        held_sound::stopFading(*ev);
        ev->release();
    }
    // These two are let go without a stop, so a sound under way finishes on its own.
    jetpackInitiate_sndEv.release();
    jetpackRelease_sndEv.release();
}

// ---- the step driver -------------------------------------------------------------------

void PlayerController::onPhysicsStep(float dt) {
    // Emptied before anything else, while dead as well, so an entry never lasts into the next
    // step.
    korvoBlocksThisStep_.clear();
    if (!playerIsDead) aliveStep(dt);
    alwaysStep(dt);
}

void PlayerController::aliveStep(float dt) {
    PlayerMove();
    NormalizeSlope();
    ObeyGravity();
    // Adds a fresh reading to the one from onTick, so a press seen by either counts. A flag that
    // is already set is not read again here and cannot be lost to a later false.
    if (!jumpInputTrigger) jumpInputTrigger = JumpInput();
    if (!jumpInputHeldTrigger) jumpInputHeldTrigger = JumpInputHeld();
    if (rb) {
        const float vy = velocity().y;
        // Squaring drops the sign: rising or falling at 10 both give 100 times the constant, and a
        // vertical speed of 0 gives no drag.
        rb->setLinearDrag(quadDragConstantY * vy * vy);
    }
    const bool flying = movementType == MovementType::jetpack;
    if (engine::Entity* model = jetpackModel.get()) model->setActive(flying);
    if (flying) {
        Jetpack();
    } else {
        // The smoke ends only when its clock has run out and the character is falling; during a
        // long rise it goes on past the clock.
        if (velocity().y < 0 && smokeCooldownClock < 0) smokeEnabled = false;
        PlayerJump();
    }
    showSmoke(dt);
}

// The smoke of a smoke jump wins over the flame that Jetpack() set.
void PlayerController::showSmoke(float dt) {
    if (smokeEnabled) {
        smokeCooldownClock -= dt;
        setJetpackEmission(40);
    } else if (movementType == MovementType::standard) {
        setJetpackEmission(0);
    }
}

void PlayerController::alwaysStep(float dt) {
    // Comes before updateAnimator, which reads willSlip, so a shielded character is animated as
    // not slipping in the same step.
    if (shielded) willSlip = false;
    updateAnimator();
    // The clocks are not held at 0 but run on into negative values, so test them with an order
    // comparison, never for equality with 0.
    jumpCooldownClock -= dt;
    triggeredShieldCooldownClock -= dt;
    shieldClock -= dt;
    shieldTimer();
    magnetTimer(dt);
    ghostTimer(dt);
    if (engine::Animator* anim = shield_anim.get()) anim->setBool("shieldOn", shielded);
    refreshControlScheme();
    followLevelBlockBreakRule();
}

void PlayerController::updateAnimator() {
    engine::Animator* anim = char_anim.get();
    if (!anim) return;
    const Vec2 v = velocity();
    const bool holding = holdingWall();
    // A held direction counts as running even at no speed, as when pushing against a wall. Without
    // one, the speed must exceed 0.5 and the character must not be slipping.
    anim->setBool("isRunning", (std::fabs(v.x) > 0.5f && !willSlip) || moveXBounded != 0);
    anim->setBool("Korvo_Down", getKorvoDownInput());
    anim->setBool("holding", holding);
    // In the air at a vertical speed of exactly 0, neither falling nor rising is set.
    anim->setBool("isFalling", !grounded && v.y < 0 && !holding);
    anim->setBool("isRising", !grounded && v.y > 0 && !holding);
}

// The stored setting numbers the schemes differently from ControlType.
void PlayerController::refreshControlScheme() {
    switch (Korvo::UI::Korvo_UI_Manager::controlScheme) {
        case 0: controlType = ControlType::stickWithJumpButton; break;
        case 1: controlType = ControlType::followFinger; break;
        case 2: controlType = ControlType::tilt; break;
        // An unknown setting keeps the scheme in use.
        default: break;
    }
}

// A level that forbids breaking keeps the flag on; nothing here clears it.
void PlayerController::followLevelBlockBreakRule() {
    // Searched anew on each step, so a level manager that appears after the character is still
    // noticed.
    engine::Entity* level = scene().findWithTag("LevelManager");
    const auto* mutators = level ? level->get<ActiveMutators>() : nullptr;
    if (mutators && mutators->disableBlockBreak) disableBlockBreak = true;
}

void PlayerController::onTick(float) {
    // Overwrites both flags, even with false, so a press lasts until the next frame unless
    // something clears it sooner.
    jumpInputTrigger = JumpInput();
    jumpInputHeldTrigger = JumpInputHeld();
}

// ---- movement -----------------------------------------------------------------------------

void PlayerController::PlayerMove() {
    switch (controlType) {
        case ControlType::virtualJoystick:
        case ControlType::stickWithJumpButton: moveX = getMoveXJoystick(); break;
        case ControlType::followFinger: moveX = getMoveXFollowFinger(); break;
        case ControlType::tilt: moveX = tiltMoveX(); break;
    }
    // Keys or a controller win over touch and tilt, but only while their axis is off zero.
    const float keys = scene().input().axis("Horizontal");
    if (keys != 0) moveX = keys;

    // A tilt counts as a full press as soon as it moves away from zero in its
    // own direction; touch schemes give -1, 0 or 1 and this is their sign.
    if (moveX > moveXPrev) moveXBounded = moveX > 0 ? 1.0f : 0.0f;
    else if (moveX < moveXPrev) moveXBounded = moveX < 0 ? -1.0f : 0.0f;
    else moveXBounded = moveX > 0.5f ? 1.0f : (moveX < -0.5f ? -1.0f : 0.0f);
    // Stored only after the comparison above, which needs the last step's value. Going from 0.3 to
    // 0.4 gives 1, easing back to 0.3 gives 0, and holding still gives 0 at 0.3 but 1 at 0.6.
    moveXPrev = moveX;

    if (engine::Body* body = rb.get()) {
        const Vec2 v = body->velocity();
        // playerSpeed is added once per physics step without dt, so a different step length
        // changes the acceleration.
        float vx = v.x + moveXBounded * playerSpeed;
        // Slows the character only when no direction is held: with DragConstantX 0.1, a speed of 4
        // drops to 3.6 in one step. While slipping it keeps its speed.
        if (std::fabs(moveXBounded) < 1 && !willSlip) vx *= 1 - DragConstantX;
        // Last, so that the push cannot exceed the limit. playerMaxSpeed must not be negative, or
        // the bounds of std::clamp would be reversed.
        vx = std::clamp(vx, -playerMaxSpeed, playerMaxSpeed);
        body->setVelocity({vx, v.y});
    }
    // At a wall the model keeps the facing it had.
    if (!touchingWall) faceMovement();

    // Reached only through aliveStep, so the protection time stands still while the character is
    // dead.
    if (invinsible) {
        invinsibleTime -= scene().time().deltaTime;
        if (invinsibleTime < 0) {
            invinsible = false;
            invinsibleTime = 5;  // ready for the next revival, whatever scene data set
        }
    }
}

void PlayerController::faceMovement() {
    engine::Entity* model = character.get();
    if (!model) return;
    const float vx = velocity().x;
    float angle = 180;  // facing the camera
    // Input wins over momentum: holding right while still sliding left faces right. With no input,
    // a speed of -2 faces left, and one of 0.3 faces the camera.
    if (moveXBounded == -1 || (moveXBounded == 0 && vx < -0.5f)) angle = 270;
    else if (moveXBounded == 1 || (moveXBounded == 0 && vx > 0.5f)) angle = 90;
    model->setEulerAngles({0, angle, 0});
}

// The character slides on blocks without friction; its own gravity, pulling
// into the surface, is what holds it on a tilted block.
void PlayerController::NormalizeSlope() {
    // Set again on each step while alive, so friction given to the body's material elsewhere does
    // not last.
    if (engine::Body* body = rb.get()) body->material().setFriction(0);
}

void PlayerController::ObeyGravity() {
    const Vec2 g = worldGravity();
    const Vec2 normal = groundNormal.xy();
    if (!grounded) {
        // Jetpack gravity applies only in the air; on the ground both movement types use
        // normalGravityScale.
        currentGravity = g * (movementType == MovementType::jetpack ? jetpackGravity : normalGravityScale);
    } else if (groundNormal != Vec3{0, 0, 0}) {
        // Keeps the strength of the pull and turns it into the surface, which needs a normal of
        // length 1. With gravity (0, -10), scale 2 and normal (0.6, 0.8), the pull is (-12, -16),
        // still 20 long.
        currentGravity = -normal * (g * normalGravityScale).length();
    }
    // Grounded with no known surface: the last pull goes on.
    if (engine::Body* body = rb.get()) body->addForce(currentGravity);
}

// ---- small helpers ------------------------------------------------------------------------

Vec2 PlayerController::velocity() const {
    const engine::Body* body = rb.get();
    // Without a body the character counts as standing still, so callers need no check of their
    // own.
    return body ? body->velocity() : Vec2{};
}

Vec2 PlayerController::worldGravity() const {
    const engine::PhysicsWorld* world = scene().physicsIfAny();
    // A scene without a physics world still gets a usable pull, the default one.
    return world ? world->gravity() : engine::PhysicsWorld::kDefaultGravity;
}

void PlayerController::setJetpackEmission(float rate) {
    engine::ParticleEffect* flame = em.get();
    // em is filled in onStart; before that, or when it no longer resolves, the particle field
    // itself is used.
    if (!flame) flame = jetpack_PART.get();
    if (flame) flame->setEmissionRate(rate);
}
