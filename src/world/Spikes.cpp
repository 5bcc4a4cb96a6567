/*
 * Both overlap events pass through one filter for an unshielded character and then push him along
 * the line from the spikes' position to his. Entering also logs, plays the sound, spawns the flash
 * and costs coins, while staying only pushes. LoseCoins takes the coins from the run and hands a
 * capped number to SpawnCoins, which sprays them from the spikes' rendered bounds.
 */
#include "world/Spikes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/Body.hpp"
#include "platform/render/RenderedBounds.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/CoinSpray.hpp"
#include "world/WorldTags.hpp"

void Spikes::fields(engine::Fields<Spikes>& f) {
    f.field("pushbackForce", &Spikes::pushbackForce);
    f.field("coinsLostMin", &Spikes::coinsLostMin);
    f.field("coinsLostMax", &Spikes::coinsLostMax);
    f.field("coinForceXLeft", &Spikes::coinForceXLeft);
    f.field("coinFlorceXRight", &Spikes::coinFlorceXRight);
    f.field("coinForceYMin", &Spikes::coinForceYMin);
    f.field("coinForceYMax", &Spikes::coinForceYMax);
    f.field("coin", &Spikes::coin);
    f.field("hitEffect", &Spikes::hitEffect);
}

engine::Entity* Spikes::unshieldedCharacter(const engine::Overlap& overlap) const {
    engine::Entity* other = overlap.other;
    if (!other || !other->hasTag(Korvo::worldTags().player)) return nullptr;
    // An entity tagged as the player but without a PlayerController is treated as no character at
    // all.
    const auto* controller = other->get<PlayerController>();
    return controller && !controller->shielded ? other : nullptr;
}

// Straight away from the spikes, in the plane.
engine::Vec2 Spikes::pushAway(engine::Entity& character) {
    const engine::Vec3 from = entity().position(), to = character.position();
    engine::Vec2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Scaled to length 1 so that distance does not change the force. An offset of (3, 4) has
    // length 5 and gives (0.6, 0.8), a force of (300, 400) at pushbackForce 500. When both
    // positions coincide there is no direction to take, so he is pushed straight up.
    d = length > 0 ? engine::Vec2{d.x / length, d.y / length} : engine::Vec2{0, 1};
    if (auto* body = character.get<engine::Body>()) body->addForce({d.x * pushbackForce, d.y * pushbackForce});
    return d;
}

void Spikes::onOverlapEnter(const engine::Overlap& overlap) {
    engine::Entity* character = unshieldedCharacter(overlap);
    if (!character) return;
    const engine::Vec2 d = pushAway(*character);
    engine::log::info("Spikes: pushed the character away along ({:.2f}, {:.2f})", d.x, d.y);
    Korvo::UI::Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Coin_Loss");
    if (hitEffect) scene().spawn(hitEffect, character->position());
    LoseCoins(coinsLostMin, coinsLostMax, coin, coinForceXLeft, coinFlorceXRight, coinForceYMin, coinForceYMax);
}

// The shield is checked again on each event, so raising it while touching stops the push. If it
// drops during the touch he is pushed, but loses no coins until he enters again.
void Spikes::onOverlapStay(const engine::Overlap& overlap) {
    if (engine::Entity* character = unshieldedCharacter(overlap)) pushAway(*character);
}

void Spikes::LoseCoins(int lostMin, int lostMax, const engine::TemplateRef& coinObj, float forceXLeft,
                       float forceXRight, float forceYMin, float forceYMax) {
    // Without a "GameManager" entity nothing is taken and nothing flies out.
    if (!scene().find("GameManager")) return;
    const int lost = Korvo::takeRunCoins(scene(), lostMin, lostMax);
    // The cap limits the coins thrown, not those taken: of 80 lost, 50 fly out. The default range
    // takes at most 9, so it matters only for larger settings.
    SpawnCoins(std::min(lost, kMostCoinsThrown), coinObj, forceXLeft, forceXRight, forceYMin, forceYMax);
}

void Spikes::SpawnCoins(int coinsToSpawn, const engine::TemplateRef& coinObj, float forceXLeft, float forceXRight,
                        float forceYMin, float forceYMax) {
    Korvo::sprayCoins(scene(), engine::renderedBoundsOf(entity()), coinsToSpawn, coinObj,
                      {forceXLeft, forceXRight, forceYMin, forceYMax});
}
