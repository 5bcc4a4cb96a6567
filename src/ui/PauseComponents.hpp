#pragma once
// Makes the pause and continue screens known to scene data by their class
// names: "Korvo_UI_Pause", "Korvo_UI_Purgatory", "AdTestScript" and "GreyOut".
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerPauseComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
