#pragma once
// Makes the game-state components known to scene data by their class names:
// "GameManager" and "AnalyticsEventTracker".
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerCoreComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
