/*
 * Exposes both switches as fields and looks the stored tilt option up on each call, taking a
 * missing entry as 0, which means off.
 */
#include "world/ActiveMutators.hpp"

#include "core/ProfileKeys.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"

void ActiveMutators::fields(engine::Fields<ActiveMutators>& f) {
    f.field("blocksTilt", &ActiveMutators::blocksTilt);
    f.field("disableBlockBreak", &ActiveMutators::disableBlockBreak);
}

bool ActiveMutators::BlocksTilt() const { return scene().store().getInt(Korvo::ProfileKeys::ABTest, 0) == 1; }
