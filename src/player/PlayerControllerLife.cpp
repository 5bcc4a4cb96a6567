// Death by lava, spikes or a crushing block, the slow-motion death sequence
// that opens the continue screen, and the revival.
#include "core/GameManager.hpp"
#include "pickups/PlayTally.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"
#include "player/HeldSound.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"
#include "world/block.hpp"

using Korvo::GameManager;
using Korvo::UI::Korvo_UI_Manager;

namespace {


engine::Animator* animatorOf(const engine::Ref<engine::Entity>& e) {
    return e ? e->get<engine::Animator>() : nullptr;
}

}  // namespace

// ---- death ------------------------------------------------------------------------------------

void PlayerController::Death(const std::string& deathType) {
    if (playerIsDead || shielded || invincibleCheat) {
        ShieldEnd(true);  // absorbed as a blocked hit
        return;
    }
    playerIsDead = true;
    ++deaths;
    engine::log::info("Quimbly died ({}) at height {:.1f}, game time {:.1f} s",
                      deathType.empty() ? "unknown" : deathType, entity().position().y, scene().time().time);

    // Frozen where it is, touching nothing.
    setOwnCollidersEnabled(false);
    if (engine::Renderer* look = entity().get<engine::Renderer>()) look->setEnabled(false);
    removeWallHold();  // a frozen body must not hold up the block it clung to
    if (engine::Body* body = rb.get()) body->setKind(engine::Body::Kind::Static);

    Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Death");
    scene().haptics().play(engine::HapticKind::Failure);
    for (engine::EventInstance* ev : {&ghost_sndEv, &shield_sndEv, &magnet_sndEv, &jetpackThrust_sndEv})
        held_sound::stopFading(*ev);
    setChildCollidersEnabled(false);

    scene().time().timeScale = 0.2f;
    setDeathCircleTrigger("Death", "Death Final", "Life");
    if (engine::Animator* anim = char_anim.get()) {
        anim->setBool("Dead", true);
        if (deathType == "Lava") anim->setTrigger("Lava_Death");
        else if (deathType == "Block" || deathType == "Spikes") anim->setTrigger("Block_Death");
    }
    startSequence(Death_Wait());
}

// The second wait passes only once a revival has set the time going again;
// a run that is given up reloads the level first, which ends this sequence.
engine::Sequence PlayerController::Death_Wait() {
    co_await engine::WaitSeconds{0.2f};  // one real second at the death's time scale
    openContinueScreen();
    co_await engine::WaitSeconds{0.1f};
    GameManager::CoinAndScorePass();
    GameManager::lastScore = GameManager::score;
    GameManager::lastCoins = GameManager::coins;
}

// The screen on GameOverMenu, or else the one tagged "Purgatory".
void PlayerController::openContinueScreen() {
    using Korvo::UI::Korvo_UI_Purgatory;
    Korvo_UI_Purgatory* screen = GameOverMenu ? GameOverMenu->get<Korvo_UI_Purgatory>() : nullptr;
    if (!screen) {
        engine::Entity* tagged = scene().findWithTag("Purgatory");
        screen = tagged ? tagged->get<Korvo_UI_Purgatory>() : nullptr;
    }
    if (screen) screen->Pause();
}

void PlayerController::setDeathCircleTrigger(const char* set, const char* reset1, const char* reset2) {
    engine::Animator* overlay = animatorOf(Death_Circle);
    if (!overlay) return;
    overlay->resetTrigger(reset1);
    overlay->resetTrigger(reset2);
    overlay->setTrigger(set);
}

// ---- revival ----------------------------------------------------------------------------------

void PlayerController::Restore() {
    scene().time().timeScale = 1;
    setDeathCircleTrigger("Life", "Death Final", "Death");
    if (engine::Animator* anim = char_anim.get()) anim->setBool("Dead", false);

    const engine::Vec3 p = entity().position();
    entity().setPosition({p.x, p.y + 5, p.z});

    // The body moves again before the boost, or the boost would push a frozen
    // body and be lost.
    setOwnCollidersEnabled(true);
    if (engine::Body* body = rb.get()) body->setKind(engine::Body::Kind::Dynamic);
    setChildCollidersEnabled(true);

    Shield();
    JetpackStart();
    playerIsDead = false;
    invinsible = true;
    // The character's own renderer stays off: the model shows the character.
}

// ---- hazards ----------------------------------------------------------------------------------

void PlayerController::onOverlapEnter(const engine::Overlap& overlap) {
    engine::Entity* other = overlap.other;
    if (!other) return;
    if (other->hasTag("lava")) touchLava();
    if (other->hasTag("spikes")) touchSpikes(*other, overlap.otherCollider);
}

// Lying in the lava is touching it: the touch that began while the revival
// protected the character, or that a shield took, is taken up again once
// the protection is over, so that the lava breaks the shield and then kills.
// Within the grace after a broken shield nothing more happens: the grace
// runs out, then the lava kills.
void PlayerController::onOverlapStay(const engine::Overlap& overlap) {
    const engine::Entity* other = overlap.other;
    if (!other || playerIsDead || invinsible || !other->hasTag("lava")) return;
    if (shielded || triggeredShieldCooldownClock < 0) touchLava();
}

void PlayerController::touchLava() {
    if (!shielded && triggeredShieldCooldownClock < 0) {
        Death("Lava");
        Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Lava body hit");
        scene().haptics().play(engine::HapticKind::Failure);
        return;
    }
    // Bounced off the lava; the revival's protection never spends the shield here.
    --shieldRemainingUses;
    if (engine::Body* body = rb.get()) body->addForce({0, static_cast<float>(jumpHeight)});
    if (!invinsible && shieldRemainingUses <= 0) ShieldEnd(true);
}

void PlayerController::touchSpikes(engine::Entity& spikes, engine::Collider* touched) {
    if (PlayTally* tally = PlayTally::of(scene())) ++tally->spikeHits;
    if (!shielded && triggeredShieldCooldownClock < 0 && !ghostActive) {
        Death("Spikes");
        Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Spike Death");
        scene().haptics().play(engine::HapticKind::Failure);
        return;
    }
    // Protected (or a ghost): the spike block breaks instead.
    --shieldRemainingUses;
    engine::Entity* holder = spikes.parent();
    if (block* spikeBlock = holder ? holder->get<block>() : nullptr) spikeBlock->Die(true);
    if (shieldRemainingUses <= 0) ShieldEnd(true);
    if (touched) touched->setEnabled(false);  // these spikes have done their harm
}

// ---- colliders --------------------------------------------------------------------------------

// The solid box that keeps blocks out; the ghost switches it off. Another
// box on the same entity may serve as the feet of the one-way effector.
engine::BoxCollider* PlayerController::ownSolidCollider() const {
    engine::BoxCollider* fallback = nullptr;
    for (engine::BoxCollider* c : entity().getAll<engine::BoxCollider>()) {
        if (c->isSensor()) continue;
        if (!c->usedByEffector()) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

void PlayerController::setOwnCollidersEnabled(bool on) {
    engine::BoxCollider* solid = ownSolidCollider();
    for (engine::BoxCollider* c : entity().getAll<engine::BoxCollider>()) {
        if (on && ghostActive && c == solid) continue;  // a ghost keeps passing through blocks
        c->setEnabled(on);
    }
}

void PlayerController::setChildCollidersEnabled(bool on) {
    std::vector<engine::BoxCollider*> sensors;
    for (engine::Entity* child : entity().children()) child->getAllInChildren(sensors, true);
    for (engine::BoxCollider* c : sensors) c->setEnabled(on);
}
