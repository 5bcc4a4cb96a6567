/*
 * Builds one line of text per frame from the run's counters in GameManager or from the stored
 * profile, and puts it on the label found at start. The display type picks the source; the
 * SetDisplayType operations only change that type, so the new text appears with the next tick.
 */
#include "ui/Korvo_UI_InGame_Coin_Counter.hpp"

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Format.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"

namespace Korvo::UI {

void Korvo_UI_InGame_Coin_Counter::fields(engine::Fields<Korvo_UI_InGame_Coin_Counter>& f) {
    f.field("prefixStr", &Korvo_UI_InGame_Coin_Counter::prefixStr);
    f.field("suffixStr", &Korvo_UI_InGame_Coin_Counter::suffixStr);
    // These names and numbers must stay in step with the DisplayType enum.
    f.field("displayType", &Korvo_UI_InGame_Coin_Counter::displayType,
            {{"score", 0}, {"highScore", 1}, {"coinLevel", 2}, {"coinTotal", 3}, {"coinPlus", 4}});
    f.op("SetDisplayType_coinLevel", &Korvo_UI_InGame_Coin_Counter::SetDisplayType_coinLevel);
    f.op("SetDisplayType_coinTotal", &Korvo_UI_InGame_Coin_Counter::SetDisplayType_coinTotal);
    f.op("SetDisplayType_coinPlus", &Korvo_UI_InGame_Coin_Counter::SetDisplayType_coinPlus);
}

void Korvo_UI_InGame_Coin_Counter::onStart() { text = entity().get<engine::Label>(); }

void Korvo_UI_InGame_Coin_Counter::onTick(float) {
    engine::Label* label = text.get();
    // Without a label on the entity there is nothing to build for.
    if (!label) return;
    std::string built;
    // When buildText fails, the label keeps its last text rather than going blank.
    if (buildText(built)) label->text = std::move(built);
}

bool Korvo_UI_InGame_Coin_Counter::buildText(std::string& out) const {
    const engine::PreferencesStore& store = scene().store();
    switch (displayType) {
        case DisplayType::score:
            out = prefixStr + engine::formatN0(GameManager::score) + suffixStr;
            return true;
        case DisplayType::highScore:
            out = prefixStr + std::to_string(store.getInt(ProfileKeys::HighestReach, 0)) + suffixStr;
            return true;
        case DisplayType::coinLevel:
            out = prefixStr + engine::formatN0(GameManager::coins) + suffixStr;
            return true;
        case DisplayType::coinTotal:
            out = prefixStr + engine::formatN0(store.getInt(ProfileKeys::Coins, 0)) + suffixStr;
            return true;
        case DisplayType::coinPlus:
            // Both amounts stay separate, not summed: with 120 banked and 15 from the run, the
            // default prefix gives "Coins: 120 + 15".
            out = prefixStr + engine::formatN0(store.getInt(ProfileKeys::Coins, 0)) + " + " +
                  engine::formatN0(GameManager::coins);
            return true;
    }
    // Reached when displayType holds a number that has no case above; a new enumerator needs its
    // own case or it ends here too.
    return false;
}

}  // namespace Korvo::UI
