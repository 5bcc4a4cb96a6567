/*
 * Decides on each overlap step whether a block or spring crushes the character. The controller
 * supplies the ghost, ground, speed and shield state; the outcome is either Death() with the crush
 * sound or a use taken from the shield.
 */
#include "player/PlayerDieTrigger.hpp"

#include <cmath>

#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/HeldSound.hpp"
#include "player/PlayerController.hpp"
#include "world/block.hpp"

void PlayerDieTrigger::fields(engine::Fields<PlayerDieTrigger>& f) {
    f.field("crushdeath_snd", &PlayerDieTrigger::crushdeath_snd);
}

void PlayerDieTrigger::onStart() { player = entity().getInParent<PlayerController>(); }

void PlayerDieTrigger::onDestroy() { crushdeath_sndEv.release(); }

void PlayerDieTrigger::onOverlapStay(const engine::Overlap& overlap) {
    engine::Entity* other = overlap.other;
    PlayerController* p = player.get();
    if (!p || !other || !(other->hasTag("block") || other->hasTag("spring")) || p->ghostActive) return;

    block* pressing = other->get<block>();
    // A tagged object without a block component counts as unsafe too, so pressing may still be
    // null further down.
    const bool unsafe = !pressing || !pressing->isSafe;
    const engine::Body* body = p->rb.get();
    const bool standingStill = body && std::fabs(body->velocity().y) < 0.01f;
    if (!unsafe || !p->grounded || !standingStill) return;

    // The grace clock must be below 0 for a death; at exactly 0 the hit is still absorbed.
    if (!p->shielded && p->triggeredShieldCooldownClock < 0) {
        p->Death("Block");
        held_sound::startNew(scene().audio(), crushdeath_sndEv, crushdeath_snd);
        return;
    }
    // The shield takes the crush: the block breaks, and the last use goes
    // quietly, leaving only the grace.
    if (!p->disableBlockBreak && pressing) pressing->Die(true);
    --p->shieldRemainingUses;
    // With one use left, 1 becomes 0: the shield drops and the grace clock starts.
    if (p->shieldRemainingUses <= 0) {
        p->shielded = false;
        p->triggeredShieldCooldownClock = p->triggeredShieldCooldown;
    }
}
