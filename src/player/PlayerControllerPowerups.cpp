// The four powerups on the character: jetpack, shield, coin magnet and ghost,
// their start operations, their work in the physics step, and their ends.
#include <algorithm>

#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "player/HeldSound.hpp"
#include "player/PlayerController.hpp"
#include "player/ScreenWrap.hpp"
#include "player/ghostMaterialChange.hpp"
#include "ui/Korvo_UI_Manager.hpp"

using engine::Vec2;
using Korvo::UI::Korvo_UI_Manager;

namespace {


// The ghost's last three seconds blink between the normal and the ghost look.
struct BlinkPhase {
    float from, to;  // the ghost clock strictly between these
    bool ghostLook;
};
constexpr BlinkPhase kBlinkPhases[] = {
    {3, 2.5f, false}, {2.5f, 2, true}, {2, 1.5f, false}, {1.5f, 1, true},
    {1, 0.75f, false}, {0.75f, 0.5f, true}, {0.5f, 0.25f, false}, {0.25f, 0, true},
};

}  // namespace

// ---- jetpack -------------------------------------------------------------------------------

void PlayerController::JetpackStart() {
    // With its sound stopped, a thrust still held must start the sound again.
    held_sound::stopFading(jetpackThrust_sndEv);
    jetpackHeldDownLast = false;
    movementType = MovementType::jetpack;
    jetpackDurationClock = jetpackDuration;
    if (engine::Body* body = rb.get()) body->addForce({0, jetpackInitialBoost});
    scene().haptics().play(engine::HapticKind::Success);
    held_sound::startNew(scene().audio(), jetpackInitiate_sndEv, jetpackInitiate_snd);
}

// Thrust time runs only while thrusting. Once it is used up the speed cap
// falls to 0 over the hover time, holds at 0 a little longer, and the
// jetpack ends then or on landing.
void PlayerController::Jetpack() {
    float cap = jetpackMaxSpeed;
    float blend = 0;
    if (jetpackEndHoverDuration > 0) blend = std::clamp(-jetpackDurationClock / jetpackEndHoverDuration, 0.0f, 1.0f);
    else if (jetpackDurationClock < 0) blend = 1;

    if (jetpackDurationClock <= 0) {
        if (jetpackDurationClock > -jetpackEndHoverDuration && !grounded) cap = jetpackMaxSpeed * (1 - blend);
        else if (jetpackDurationClock > -1.1f * jetpackEndHoverDuration && !grounded) cap = 0;
        else endJetpack();
    }
    if (jumpInputHeldTrigger && movementType == MovementType::jetpack) thrust(cap, blend);
    else releaseThrust();
}

void PlayerController::thrust(float cap, float blend) {
    jetpackDurationClock -= scene().time().deltaTime;
    if (!jetpackHeldDownLast) {
        jetpackHeldDownLast = true;
        held_sound::startNew(scene().audio(), jetpackThrust_sndEv, jetpackThrust_snd);
    }
    engine::Body* body = rb.get();
    if (!body) return;
    body->addForce({0, jetpackForce});
    const Vec2 v = body->velocity();
    if (v.y > cap) {
        setJetpackEmission(60 + (10 - 60) * blend);
        body->setVelocity({v.x, cap});
    } else {
        setJetpackEmission(60);
    }
}

void PlayerController::releaseThrust() {
    if (jetpackHeldDownLast) {
        jetpackHeldDownLast = false;
        held_sound::stopFading(jetpackThrust_sndEv);
        held_sound::startNew(scene().audio(), jetpackRelease_sndEv, jetpackRelease_snd);
    }
    setJetpackEmission(0);
}

void PlayerController::endJetpack() {
    jetpackDurationClock = jetpackDuration;
    setJetpackEmission(0);
    movementType = MovementType::standard;
    held_sound::stopFading(jetpackThrust_sndEv);
}

// ---- shield --------------------------------------------------------------------------------

void PlayerController::Shield() {
    held_sound::stopFading(shield_sndEv);
    shielded = true;
    shieldRemainingUses = shieldUses;
    shieldClock = shieldDuration;
    scene().haptics().play(engine::HapticKind::Success);
    held_sound::startNew(scene().audio(), shield_sndEv, shield_snd);
}

// The shield's own sound is left running here: the timer stops it when the
// time runs out, a death stops it, and the next shield restarts it.
void PlayerController::ShieldEnd(bool blockedHit) {
    shielded = false;
    if (!blockedHit) {
        Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Powerup SFX/Shield Stop");
        return;
    }
    triggeredShieldCooldownClock = triggeredShieldCooldown;
    Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Powerup SFX/Shield Impact");
    scene().haptics().play(engine::HapticKind::MediumImpact);
}

void PlayerController::shieldTimer() {
    if (shieldClock < 0 && shielded) {
        ShieldEnd(false);
        held_sound::stopFading(shield_sndEv);
    }
}

// ---- coin magnet ---------------------------------------------------------------------------

void PlayerController::CoinMagPowerup() {
    held_sound::stopFading(magnet_sndEv);
    held_sound::startNew(scene().audio(), magnet_sndEv, magnet_snd);
    scene().haptics().play(engine::HapticKind::Success);
    coinMagClock = coinMagDuration;
}

void PlayerController::magnetTimer(float dt) {
    coinMagClock -= dt;
    const bool running = coinMagClock > 0;
    if (!running) {
        // Let go once stopped, so the steps that follow have nothing left to stop.
        held_sound::stopFading(magnet_sndEv);
        magnet_sndEv.release();
        if (coinMagActive) Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Powerup SFX/Magnet Stop");
    }
    coinMagActive = running;
    if (engine::Entity* effect = magnet_PART.get()) effect->setActive(running);
}

// ---- ghost ---------------------------------------------------------------------------------

void PlayerController::GhostPowerup() {
    setGhostLook(true);
    ghostActive = true;
    disableBlockBreak = true;
    ghostClock = ghostDuration;
    if (engine::BoxCollider* solid = ownSolidCollider()) solid->setEnabled(false);
    setScreenWrapEnabled(true);
    // A renewed ghost replaces its sound instead of stacking a second one.
    held_sound::stopFading(ghost_sndEv);
    held_sound::startNew(scene().audio(), ghost_sndEv, ghost_snd);
    scene().haptics().play(engine::HapticKind::Success);
}

engine::Sequence PlayerController::GhostPowerupEnd() {
    setGhostLook(false);
    invincibleCheat = true;
    ghostActive = false;
    disableBlockBreak = false;
    followLevelBlockBreakRule();
    // A dead character gets its collider back from the revival.
    if (engine::BoxCollider* solid = ownSolidCollider(); solid && !playerIsDead) solid->setEnabled(true);
    setScreenWrapEnabled(false);
    held_sound::stopFading(ghost_sndEv);
    Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Powerup SFX/Ghost Stop");
    co_await engine::WaitSeconds{0.5f};
    invincibleCheat = false;
}

void PlayerController::ghostTimer(float dt) {
    if (!ghostActive) return;
    ghostClock -= dt;
    for (const BlinkPhase& phase : kBlinkPhases) {
        if (ghostClock < phase.from && ghostClock > phase.to) {
            setGhostLook(phase.ghostLook);
            break;
        }
    }
    if (ghostClock < 0) startSequence(GhostPowerupEnd());
}

void PlayerController::setGhostLook(bool ghost) {
    for (const engine::Ref<engine::Entity>& e : ghost_objects) {
        ghostMaterialChange* look = e ? e->get<ghostMaterialChange>() : nullptr;
        if (!look) continue;
        if (ghost) look->ChangeToGhost();
        else look->ChangeBack();
    }
}

void PlayerController::setScreenWrapEnabled(bool on) {
    if (ScreenWrap* wrap = entity().get<ScreenWrap>()) wrap->setEnabled(on);
}
