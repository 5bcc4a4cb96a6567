/*
 * Checks two configurable keys each tick and writes their effect straight into the preferences
 * store. Korvo_UI_Manager rereads the coins every frame, but its best height only when it is
 * created, so its own best label does not follow the first key at once.
 */
#include "ui/Korvo_UI_CheatCodes.hpp"

#include "core/ProfileKeys.hpp"
#include "core/SaturatingInt.hpp"
#include "platform/input/InputState.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"

namespace Korvo::UI {

void Korvo_UI_CheatCodes::fields(engine::Fields<Korvo_UI_CheatCodes>& f) {
    f.field("highestCheatKey", &Korvo_UI_CheatCodes::highestCheatKey);
    f.field("coinCheatKey", &Korvo_UI_CheatCodes::coinCheatKey);
    f.field("highestReached", &Korvo_UI_CheatCodes::highestReached);
    f.field("coins", &Korvo_UI_CheatCodes::coins);
}

void Korvo_UI_CheatCodes::onTick(float /*dt*/) {
    const engine::InputState& input = scene().input();
    engine::PreferencesStore& store = scene().store();
    // No comparison with the stored best: a lower value replaces it too, and the default of 0
    // wipes it.
    if (input.keyDown(highestCheatKey)) store.setInt(ProfileKeys::HighestReach, highestReached);
    if (input.keyDown(coinCheatKey)) {
        // The wallet stops at the int limits, as every other coin sum does.
        const int total = saturatingAdd(store.getInt(ProfileKeys::Coins, 0), coins);
        store.setInt(ProfileKeys::Coins, total);
        engine::log::info("{}", total);
    }
}

}  // namespace Korvo::UI
