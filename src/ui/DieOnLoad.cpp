/*
 * Draws one random number at the start and removes the entity when it falls among the losing ones.
 */
#include "ui/DieOnLoad.hpp"

#include "core/SaturatingInt.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Random.hpp"

namespace Korvo::UI {

void DieOnLoad::fields(engine::Fields<DieOnLoad>& f) {
    f.field("chanceToLive", &DieOnLoad::chanceToLive);
    f.field("chanceToDie", &DieOnLoad::chanceToDie);
}

void DieOnLoad::onStart() {
    // With the defaults, r runs from 0 to 3, and 0, 1 and 2 remove the entity. The saturating sum
    // keeps huge chances from overflowing.
    const int r = scene().random().range(0, saturatingAdd(chanceToLive, chanceToDie));
    if (r < chanceToDie) scene().destroy(entity());
}

}  // namespace Korvo::UI
