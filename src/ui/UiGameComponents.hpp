#pragma once
// Makes the game's screens known to scene data by their class names: the HUD
// ("Korvo_UI_Manager", "Korvo_UI_InGame_Coin_Counter", "Korvo_UI_Height_Meter")
// the pause and continue screens ("Korvo_UI_Pause", "Korvo_UI_Purgatory",
// "AdTestScript", "GreyOut") and the developer keys ("CheatCodes",
// "Korvo_UI_CheatCodes").
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerUiGameComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
