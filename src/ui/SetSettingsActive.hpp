#pragma once
// Opens and closes the settings gate: the game manager's settings_active,
// without which the settings panel's controls do nothing. Bound in scene
// data to whatever shows and hides a settings panel.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace Korvo::UI {

class SetSettingsActive : public engine::Component {
public:
    static void fields(engine::Fields<SetSettingsActive>& f);

    void SetGameManagerSettingsActive(bool active);
    // The two bindable forms, for buttons and animation events.
    void Activate() { SetGameManagerSettingsActive(true); }
    void Deactivate() { SetGameManagerSettingsActive(false); }
};

}  // namespace Korvo::UI
