#pragma once
// Makes the HUD components known to scene data by their class names:
// "Korvo_UI_Manager", "Korvo_UI_InGame_Coin_Counter" and "Korvo_UI_Height_Meter".
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerHudComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
