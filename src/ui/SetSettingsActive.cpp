/*
 * Writes a static flag of GameManager, so every instance of this component opens and closes the
 * same gate.
 */
#include "ui/SetSettingsActive.hpp"

#include "core/GameManager.hpp"

namespace Korvo::UI {

void SetSettingsActive::fields(engine::Fields<SetSettingsActive>& f) {
    f.op("Activate", &SetSettingsActive::Activate);
    f.op("Deactivate", &SetSettingsActive::Deactivate);
}

void SetSettingsActive::SetGameManagerSettingsActive(bool active) { GameManager::settings_active = active; }

}  // namespace Korvo::UI
