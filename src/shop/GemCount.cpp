/*
 * Copies the shared gem balance into its entity's label on every tick.
 */
#include "shop/GemCount.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/ui/Label.hpp"

void GemCount::onTick(float) {
    if (auto* label = entity().get<engine::Label>()) label->text = std::to_string(Korvo::GameManager::gems);
}
