/*
 * Counts time under the lava and destroys the entity when it runs out. An entity at rest can trade
 * the per-tick check for a wake-up from riseUp.
 */
#include "world/DieOnLava.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "world/WorldTags.hpp"
#include "world/riseUp.hpp"

void DieOnLava::fields(engine::Fields<DieOnLava>& f) {
    f.field("lavaOffset", &DieOnLava::lavaOffset);
    f.field("deathTimeOut", &DieOnLava::deathTimeOut);
}

void DieOnLava::onTick(float dt) {
    const engine::Entity* lava = scene().findWithTag(Korvo::worldTags().lava);
    if (!lava || !(lava->position().y > entity().position().y + lavaOffset)) return;
    deathTimeOut -= dt;
    if (deathTimeOut <= 0) scene().destroy(entity());
}

void DieOnLava::restWhileStill() {
    riseUp* rising = scene().findObjectOfType<riseUp>();
    if (!rising || !rising->isActiveAndEnabled()) return;
    const float height = entity().position().y + lavaOffset;
    const engine::Entity* lava = scene().findWithTag(Korvo::worldTags().lava);
    // Already under the surface: ticking must go on, because the countdown runs only in onTick.
    if (lava && lava->position().y > height) return;
    // The wake-up is requested before ticking stops, as the entity no longer checks the lava
    // itself afterwards.
    rising->wakeWhenAbove(height, *this);
    setTicking(false);
}
