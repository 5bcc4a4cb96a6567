/*
 * Drives a pickup from its fall to its removal. onStart gathers the partners that collecting needs
 * and fixes the magnet strength; each tick then sets the drag and either pulls the pickup toward
 * the character or leaves it to its body. An overlap with the character leads to collect, which
 * counts the pickup and applies its effect, while lava or a deep fall removes it without effect.
 * Removal takes hold at the end of the frame, so the code must cope with a pickup that is already
 * marked for it.
 */
#include "pickups/Pickup.hpp"

#include <algorithm>

#include "core/GameManager.hpp"
#include "pickups/PlayTally.hpp"
#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/CubesFalling.hpp"
#include "world/WorldTags.hpp"

using Korvo::GameManager;
using Korvo::UI::Korvo_UI_Manager;

namespace {

// Below this height a pickup has left the shaft for good.
constexpr float kLostBelow = -10;

// The magnet's pull strength by its upgrade level.
float magnetStrengthAt(float level) {
    // Upgrade levels 0 and 1 share the weakest pull, 2 and 3 the middle one, and everything above
    // gets 10.
    if (level <= 1) return 2;
    if (level <= 3) return 6;
    return 10;
}

}  // namespace

std::vector<engine::EnumName> Pickup::typeNames() {
    // The numbers must match the values of PickupType, since scene data names a kind through this
    // table.
    return {{"coin", 0}, {"levelSwitch", 1}, {"jetpack", 2}, {"avalanche", 3},
            {"coinMag", 4}, {"shield", 5}, {"ghost", 6}};
}

void Pickup::fields(engine::Fields<Pickup>& f) {
    f.field("pickupType", &Pickup::pickupType, typeNames());
    f.field("startupTime", &Pickup::startupTime);
    f.field("quadDragConstantY", &Pickup::quadDragConstantY);
    f.field("magStrength", &Pickup::magStrength);
    f.field("collectEffect", &Pickup::collectEffect);
}

void Pickup::onStart() {
    const Korvo::WorldTags& tags = Korvo::worldTags();
    if (engine::Entity* holder = scene().find("GameManager")) gameManager = holder->get<GameManager>();
    if (engine::Entity* character = scene().findWithTag(tags.player)) {
        playerController = character->get<PlayerController>();
        playerTrans = character;
    }
    if (GameManager* manager = gameManager.get()) magnetUpgrades = static_cast<float>(manager->magnetUpgrades);
    // This replaces any strength read from scene data. Without a manager the level stays 0, which
    // gives 2.
    magStrength = magnetStrengthAt(magnetUpgrades);
    if (engine::Entity* levelManager = scene().findWithTag(tags.levelManager))
        cubesFalling = levelManager->get<CubesFalling>();
    body_ = entity().get<engine::Body>();
    // Kept because the pull halves the body's gravity, and the end of the pull restores it from
    // here.
    if (engine::Body* body = body_.get()) origGravity = body->gravityScale();
}

void Pickup::onTick(float dt) {
    engine::Body* body = body_.get();
    if (body) {
        const float vy = body->velocity().y;
        // Only vertical speed counts. With the constant at 1, falling at 3 gives a drag of 9 and
        // falling at 6 gives 36, so the fall levels off.
        body->setLinearDrag(quadDragConstantY * vy * vy);
    }
    // Destroyed at the end of the frame; the rest of the tick still runs.
    if (entity().position().y < kLostBelow) scene().destroy(entity());
    // In a scene without a spawner the magnet has no hold on pickups.
    if (cubesFalling) pullTowardCharacter(body, dt);
    startupTime -= dt;
}

// The zone is a band of heights around the character: how far to the side a
// pickup is does not matter. Each new pull starts again from where it is.
void Pickup::pullTowardCharacter(engine::Body* body, float dt) {
    const PlayerController* controller = playerController.get();
    const engine::Entity* character = playerTrans.get();
    const engine::Vec3 at = entity().position();
    // The band reaches twice the strength up and down: at strength 6, a pickup less than 12 units
    // above or below is caught.
    const bool inZone = controller && character && controller->coinMagActive &&
                        std::abs(at.y - character->position().y) < 2 * magStrength;
    if (!inZone) {
        beingPulled = false;
        // Repeated every frame outside the zone, so gravity is back to normal as soon as a pull
        // ends.
        if (body) body->setGravityScale(origGravity);
        return;
    }
    if (!beingPulled) {
        beingPulled = true;
        between = 0;
    }
    const engine::Vec3 target = character->position();
    const float k = std::clamp(between, 0.0f, 1.0f);
    // The step is a share of the distance still left, not of the distance at the start: at k =
    // 0.5, a pickup 4 units away moves 2. As k grows toward 1 the pickup closes in even on a
    // moving character.
    entity().setPosition({at.x + (target.x - at.x) * k, at.y + (target.y - at.y) * k, at.z + (target.z - at.z) * k});
    if (body) body->setGravityScale(origGravity * 0.5f);
    // Raised after the move, so the first frame of a pull leaves the pickup in place. Strength 2
    // needs 5 seconds to reach a full step, strength 10 only one.
    between += dt * magStrength / 10;
}

void Pickup::onOverlapEnter(const engine::Overlap& overlap) {
    const engine::Entity* other = overlap.other;
    if (!other) return;
    if (other->hasTag(Korvo::worldTags().player)) {
        if (hasTriggered || startupTime > 0) return;
        // Set before collecting because the entity lives on until the end of the frame, and
        // another touch in that time must not pay out again.
        hasTriggered = true;
        collect();
        if (collectEffect) scene().spawn(collectEffect, entity().position());
        scene().destroy(entity());
        return;
    }
    if (other->hasTag(Korvo::worldTags().lava)) {
        // Gone at the end of the frame; until then it stays where the lava caught it.
        scene().destroy(entity());
        // A static body is no longer moved by gravity, which holds the pickup at the lava for the
        // rest of the frame.
        if (engine::Body* body = body_.get()) body->setKind(engine::Body::Kind::Static);
    }
}

void Pickup::countIn(PlayTally* tally) const {
    if (!tally) return;
    // There is no default, so a new kind needs its own case here as well as in collect.
    switch (pickupType) {
        case PickupType::coin: ++tally->coinsCollected; break;
        case PickupType::levelSwitch: ++tally->levelSwitches; break;
        case PickupType::jetpack: ++tally->jetpackCrates; break;
        case PickupType::avalanche: ++tally->tntCrates; break;
        case PickupType::coinMag: ++tally->magnetCrates; break;
        case PickupType::shield: ++tally->shieldCrates; break;
        case PickupType::ghost: ++tally->ghostCrates; break;
    }
}

// Each kind needs its own partner; without it the pickup is used up for nothing.
void Pickup::collect() {
    GameManager* manager = gameManager.get();
    PlayerController* controller = playerController.get();
    CubesFalling* spawner = cubesFalling.get();
    // Counted before the partners are checked, so the tally includes pickups that end up having no
    // effect.
    countIn(PlayTally::of(scene()));
    switch (pickupType) {
        case PickupType::coin:
            // The coin counter is static; the lookup only makes sure that the scene has an entity
            // of that name.
            if (scene().find("GameManager")) ++GameManager::coins;
            Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Coin");
            break;
        case PickupType::levelSwitch:
            if (spawner) spawner->SwitchLevel(entity().position().y, CubesFalling::LevelType::NumberOfTypes);
            break;
        case PickupType::jetpack:
            if (!controller) break;
            if (manager) ++manager->jetPickup;
            controller->JetpackStart();
            break;
        case PickupType::avalanche:
            // An avalanche needs the spawner but no character, unlike the other crates, which act
            // through the controller.
            if (!spawner) break;
            if (manager) ++manager->avalanchePickup;
            spawner->AvalanchePowerup();
            Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Powerup SFX/TNT");
            break;
        case PickupType::coinMag:
            if (!spawner || !controller) break;
            controller->CoinMagPowerup();
            if (manager) ++manager->magPickup;
            break;
        case PickupType::shield:
            if (!controller) break;
            controller->Shield();
            if (manager) ++manager->shieldPickup;
            break;
        case PickupType::ghost:
            // This crate has no counter on the manager; only the tally records it.
            if (controller) controller->GhostPowerup();
            break;
    }
}
