#include "ui/UiGameComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "ui/Korvo_UI_Height_Meter.hpp"
#include "ui/Korvo_UI_InGame_Coin_Counter.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace Korvo {

void registerHudComponents(engine::ComponentRegistry& registry) {
    registry.add<UI::Korvo_UI_Manager>("Korvo_UI_Manager");
    registry.add<UI::Korvo_UI_InGame_Coin_Counter>("Korvo_UI_InGame_Coin_Counter");
    registry.add<UI::Korvo_UI_Height_Meter>("Korvo_UI_Height_Meter");
}

}  // namespace Korvo
