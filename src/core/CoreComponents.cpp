/*
 * Ties two component classes to the type names scene data uses, so these strings must match that
 * data.
 */
#include "core/CoreComponents.hpp"

#include "core/AnalyticsEventTracker.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace Korvo {

void registerCoreComponents(engine::ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<AnalyticsEventTracker>("AnalyticsEventTracker");
}

}  // namespace Korvo
