/*
 * Polls the spawner's level each frame and touches the three entities only when it differs from
 * the one last shown.
 */
#include "world/ThemeVariant.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "world/CubesFalling.hpp"
#include "world/WorldTags.hpp"

void ThemeVariant::fields(engine::Fields<ThemeVariant>& f) {
    f.field("mineshaft", &ThemeVariant::mineshaft);
    f.field("ice", &ThemeVariant::ice);
    f.field("factory", &ThemeVariant::factory);
}

void ThemeVariant::onStart() {
    if (engine::Entity* manager = scene().findWithTag(Korvo::worldTags().levelManager))
        spawner_ = manager->get<CubesFalling>();
}

void ThemeVariant::onTick(float /*dt*/) {
    using Level = CubesFalling::LevelType;
    // A scene without a spawner shows the mineshaft look.
    const Level theme = spawner_ ? spawner_->currentLevel : Level::mineshaft;
    const int wanted = static_cast<int>(theme);
    // shown_ starts at -1, so a first theme numbered 0 still counts as a change.
    if (wanted == shown_) return;
    shown_ = wanted;
    // Tested by exclusion, so a level that is neither ice nor factory shows this look instead of
    // none.
    if (engine::Entity* e = mineshaft.get()) e->setActive(theme != Level::ice && theme != Level::factory);
    if (engine::Entity* e = ice.get()) e->setActive(theme == Level::ice);
    if (engine::Entity* e = factory.get()) e->setActive(theme == Level::factory);
}
