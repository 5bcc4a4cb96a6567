#include "world/DieOnLava.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

void DieOnLava::fields(engine::Fields<DieOnLava>& f) {
    f.field("lavaOffset", &DieOnLava::lavaOffset);
    f.field("deathTimeOut", &DieOnLava::deathTimeOut);
}

void DieOnLava::onTick(float dt) {
    static const engine::Tag lavaTag("lava");
    const engine::Entity* lava = scene().findWithTag(lavaTag);
    if (!lava || !(lava->position().y > entity().position().y + lavaOffset)) return;
    deathTimeOut -= dt;
    if (deathTimeOut <= 0) scene().destroy(entity());
}
