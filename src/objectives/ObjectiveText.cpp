/*
 * Shows the award line on the entity's label and clears it from a timed sequence.
 */
#include "objectives/ObjectiveText.hpp"

#include <string>

#include "platform/scene/Entity.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/Label.hpp"

void ObjectiveText::onCreate() { text = entity().get<engine::Label>(); }

void ObjectiveText::DisplayText(int award) {
    engine::log::info("Text");
    // Without this stop, the earlier sequence would wake during the new announcement and clear it
    // too soon.
    if (waiter_ != 0) stopSequence(waiter_);
    waiter_ = startSequence(waiter(award));
}

engine::Sequence ObjectiveText::waiter(int award) {
    if (text) text->text = "Objective Complete! Coin award: " + std::to_string(award);
    co_await engine::WaitSeconds{kShowSeconds};
    if (text) text->text.clear();
}
