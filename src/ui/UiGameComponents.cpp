/*
 * Binds the name strings found in scene data to the component classes of the game's interface,
 * from the HUD and pause screens to the menus and title. Each class is registered under its own
 * name without the namespace, so renaming a class must leave the string alone unless the scenes
 * change with it. A new interface component needs its include and a line here before scene data
 * can name it through this function.
 */
#include "ui/UiGameComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "ui/AdTestScript.hpp"
#include "ui/CameraMove.hpp"
#include "ui/CheatCodes.hpp"
#include "ui/DieOnLoad.hpp"
#include "ui/EnableOnControlScheme.hpp"
#include "ui/Fading.hpp"
#include "ui/ForceAspectRatio.hpp"
#include "ui/GreyOut.hpp"
#include "ui/Korvo_UI_CheatCodes.hpp"
#include "ui/Korvo_UI_Height_Meter.hpp"
#include "ui/Korvo_UI_InGame_Coin_Counter.hpp"
#include "ui/Korvo_UI_MainMenu.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Pause.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"
#include "ui/Korvo_UI_Scene_Manager.hpp"
#include "ui/Korvo_UI_Settings.hpp"
#include "ui/MenuManager.hpp"
#include "ui/MoveCameraButton.hpp"
#include "ui/PauseMenuMove.hpp"
#include "ui/SetSettingsActive.hpp"
#include "ui/StartGameButton.hpp"
#include "ui/StickDisplay.hpp"
#include "ui/TitlePlay.hpp"

namespace Korvo {

void registerUiGameComponents(engine::ComponentRegistry& registry) {
    registry.add<UI::Korvo_UI_Manager>("Korvo_UI_Manager");
    registry.add<UI::Korvo_UI_InGame_Coin_Counter>("Korvo_UI_InGame_Coin_Counter");
    registry.add<UI::Korvo_UI_Height_Meter>("Korvo_UI_Height_Meter");

    // registerPauseComponents registers these same four under the same names, so a change to one
    // list belongs in the other too. AdTestScript and GreyOut live outside the UI namespace, hence
    // no prefix.
    registry.add<UI::Korvo_UI_Pause>("Korvo_UI_Pause");
    registry.add<UI::Korvo_UI_Purgatory>("Korvo_UI_Purgatory");
    registry.add<AdTestScript>("AdTestScript");
    registry.add<GreyOut>("GreyOut");

    // The settings panel goes with SetSettingsActive, which opens the gate its controls depend on.
    registry.add<UI::Korvo_UI_Settings>("Korvo_UI_Settings");
    registry.add<UI::SetSettingsActive>("SetSettingsActive");
    registry.add<UI::EnableOnControlScheme>("EnableOnControlScheme");
    registry.add<UI::StickDisplay>("StickDisplay");

    // Two different classes: the first lives outside the UI namespace, the second inside it, and
    // scene data tells them apart by the prefix.
    registry.add<CheatCodes>("CheatCodes");
    registry.add<UI::Korvo_UI_CheatCodes>("Korvo_UI_CheatCodes");

    // The menu side: StartGameButton looks for CameraMove on its camera stops and MoveCameraButton
    // on the camera.
    registry.add<UI::CameraMove>("CameraMove");
    registry.add<UI::DieOnLoad>("DieOnLoad");
    registry.add<UI::Fading>("Fading");
    registry.add<UI::ForceAspectRatio>("ForceAspectRatio");
    registry.add<UI::Korvo_UI_MainMenu>("Korvo_UI_MainMenu");
    registry.add<UI::Korvo_UI_Scene_Manager>("Korvo_UI_Scene_Manager");
    registry.add<UI::MenuManager>("MenuManager");
    registry.add<UI::MoveCameraButton>("MoveCameraButton");
    registry.add<UI::PauseMenuMove>("PauseMenuMove");
    registry.add<UI::StartGameButton>("StartGameButton");
    registry.add<UI::TitlePlay>("TitlePlay");
}

}  // namespace Korvo
