/*
 * Ties the name strings used in scene data to the component classes of the pause and continue
 * screens, so a string changed here no longer matches scenes that use the old one.
 */
#include "ui/PauseComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "ui/AdTestScript.hpp"
#include "ui/GreyOut.hpp"
#include "ui/Korvo_UI_Pause.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"

namespace Korvo {

void registerPauseComponents(engine::ComponentRegistry& registry) {
    registry.add<UI::Korvo_UI_Pause>("Korvo_UI_Pause");
    registry.add<UI::Korvo_UI_Purgatory>("Korvo_UI_Purgatory");
    registry.add<AdTestScript>("AdTestScript");
    registry.add<GreyOut>("GreyOut");
}

}  // namespace Korvo
