/*
 * Looks up three tagged labels each tick and rewrites their texts from the last run's values in
 * GameManager and the best height in the store.
 */
#include "ui/Korvo_UI_MainMenu.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Format.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"

namespace Korvo::UI {

namespace {
// Quietly does nothing both when no entity carried the tag and when the entity has no label.
void show(const engine::Ref<engine::Entity>& holder, const std::string& text) {
    if (!holder) return;
    if (auto* label = holder->get<engine::Label>()) label->text = text;
}
}  // namespace

void Korvo_UI_MainMenu::onTick(float) {
    // The lookups are repeated every tick, so labels that appear or go later are followed;
    // whatever was in the three fields before is overwritten.
    climbedText = scene().findWithTag("climed");
    highScore = scene().findWithTag("highScore");
    coinText = scene().findWithTag("coinsText");
    show(climbedText, engine::formatN0(static_cast<long long>(GameManager::lastScore)) + " M");
    show(highScore, "Best: " +
                        engine::formatN0(static_cast<long long>(scene().store().getInt(ProfileKeys::HighestReach, 0))) +
                        " M");
    show(coinText, "+<sprite=0>" + engine::formatN0(static_cast<long long>(GameManager::lastCoins)));
}

}  // namespace Korvo::UI
