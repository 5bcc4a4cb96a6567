#include "ui/UiGameComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "ui/AdTestScript.hpp"
#include "ui/CheatCodes.hpp"
#include "ui/GreyOut.hpp"
#include "ui/Korvo_UI_CheatCodes.hpp"
#include "ui/Korvo_UI_Height_Meter.hpp"
#include "ui/Korvo_UI_InGame_Coin_Counter.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Pause.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"

namespace Korvo {

void registerUiGameComponents(engine::ComponentRegistry& registry) {
    registry.add<UI::Korvo_UI_Manager>("Korvo_UI_Manager");
    registry.add<UI::Korvo_UI_InGame_Coin_Counter>("Korvo_UI_InGame_Coin_Counter");
    registry.add<UI::Korvo_UI_Height_Meter>("Korvo_UI_Height_Meter");

    registry.add<UI::Korvo_UI_Pause>("Korvo_UI_Pause");
    registry.add<UI::Korvo_UI_Purgatory>("Korvo_UI_Purgatory");
    registry.add<AdTestScript>("AdTestScript");
    registry.add<GreyOut>("GreyOut");

    registry.add<CheatCodes>("CheatCodes");
    registry.add<UI::Korvo_UI_CheatCodes>("Korvo_UI_CheatCodes");
}

}  // namespace Korvo
