/*
 * The sensor's enter call does the whole burn, at most once per cooldown: throw-off, tally,
 * sounds, flames and coins. The stay call repeats only the throw-off and ignores the cooldown.
 * Both ask characterProtected first, and forceOff relies on that answer. Ice is handled apart from
 * this, through contacts, by waking it and raising its isMelting flag.
 */
#include "world/LavaBlock.hpp"

#include <cmath>

#include "pickups/PlayTally.hpp"
#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/CoinSpray.hpp"
#include "world/DrawnBounds.hpp"
#include "world/IceBlock.hpp"
#include "world/WorldTags.hpp"
#include "world/block.hpp"

using Korvo::UI::Korvo_UI_Manager;

void LavaBlock::fields(engine::Fields<LavaBlock>& f) {
    f.field("coinsLostMin", &LavaBlock::coinsLostMin);
    f.field("coinsLostMax", &LavaBlock::coinsLostMax);
    f.field("coinForceXLeft", &LavaBlock::coinForceXLeft);
    f.field("coinFlorceXRight", &LavaBlock::coinFlorceXRight);
    f.field("coinForceYMin", &LavaBlock::coinForceYMin);
    f.field("coinForceYMax", &LavaBlock::coinForceYMax);
    f.field("cooldown", &LavaBlock::cooldown);
    f.field("coin", &LavaBlock::coin);
    f.field("burnEffect", &LavaBlock::burnEffect);
    f.op("TriggerLavaBlockEnter", &LavaBlock::TriggerLavaBlockEnter);
    f.op("TriggerLavaBlockStay", &LavaBlock::TriggerLavaBlockStay);
    f.op("LoseCoins", &LavaBlock::LoseCoins);
}

void LavaBlock::onStart() {
    if (engine::Entity* character = scene().findWithTag(Korvo::worldTags().player))
        player = character->get<PlayerController>();
}

// Runs below 0 freely: a burn only needs it below 0.
void LavaBlock::onTick(float dt) { cooldownClock -= dt; }

// A protected character still starts the cooldown.
void LavaBlock::TriggerLavaBlockEnter() {
    // The test is strict and the clock starts at 0, so a tick must pass before the first burn.
    // With cooldown 0.1 and ticks of 0.04, the clock goes 0.06, 0.02, -0.02, and the third tick
    // allows the next burn.
    if (!(cooldownClock < 0)) return;
    cooldownClock = cooldown;
    if (characterProtected()) return;
    forceOff();
    if (PlayTally* tally = PlayTally::of(scene())) ++tally->burns;
    Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Coin_Loss");
    Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Lava body hit");
    if (burnEffect)
        if (const engine::Entity* character = player ? &player->entity() : nullptr)
            scene().spawn(burnEffect, character->position());
    LoseCoins();
}

void LavaBlock::TriggerLavaBlockStay() {
    if (!characterProtected()) forceOff();
}

// A missing player counts as protected, so callers that pass this test may use the player without
// a null check.
bool LavaBlock::characterProtected() const {
    const PlayerController* p = player.get();
    return !p || p->shielded || p->ghostActive;
}

// On foot he is thrown up by a smoke jump; a flying character is pushed
// against his own gravity.
void LavaBlock::forceOff() {
    // Dereferenced unchecked: call this only after characterProtected has returned false.
    PlayerController& p = *player;
    if (p.movementType == PlayerController::MovementType::standard) {
        p.StartSmokeJump();
        return;
    }
    engine::Body* body = p.rb.get();
    const engine::Vec2 g = p.currentGravity;
    const float length = std::sqrt(g.x * g.x + g.y * g.y);
    // The vertical share of the gravity direction, from -1 to 1. Gravity (0, -10) gives -1, so the
    // force is +jumpHeight, upwards; gravity (0, 10) gives a push downwards. Zero gravity gives no
    // push instead of a division by zero.
    const float down = length > 0 ? g.y / length : 0;
    if (body) body->addForce({0, -down * static_cast<float>(p.jumpHeight)});
}

// The number sprayed is what takeRunCoins returns, not a fresh draw from the range.
void LavaBlock::LoseCoins() { SpawnCoins(Korvo::takeRunCoins(scene(), coinsLostMin, coinsLostMax)); }

void LavaBlock::SpawnCoins(int coinsToSpawn) {
    Korvo::sprayCoins(scene(), Korvo::drawnBoundsOf(entity()), coinsToSpawn, coin,
                      {coinForceXLeft, coinFlorceXRight, coinForceYMin, coinForceYMax});
}

// Ice that touches the lava block is set falling again and starts to melt.
void LavaBlock::onContactBegin(const engine::Contact& contact) {
    engine::Entity* other = contact.other;
    if (!other || !other->hasTag(Korvo::worldTags().block)) return;
    IceBlock* ice = other->getInParent<IceBlock>();
    if (!ice) return;
    // wakeToFall also restarts the block's ticking and refills its sleep timer. Making the body
    // dynamic alone would leave a run-out timer, and the block would freeze again at its next
    // tick.
    if (block* b = ice->entity().get<block>()) b->wakeToFall();
    else if (engine::Body* body = ice->entity().get<engine::Body>()) {
        body->wakeUp();
        body->setKind(engine::Body::Kind::Dynamic);
    }
    // Only the flag is set, so ice that is already melting keeps the time it has used up.
    ice->isMelting = true;
}
