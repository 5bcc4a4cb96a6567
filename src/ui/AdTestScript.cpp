/*
 * Wires the button on its own entity to a rewarded video: onStart adds the click listener and
 * initializes the video service with gameId, and ShowAd asks for the placement and passes a static
 * handler for the result. ShowAd is also exposed as an operation, so scene data can call it
 * without the button.
 */
#include "ui/AdTestScript.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/Button.hpp"

void AdTestScript::fields(engine::Fields<AdTestScript>& f) {
    f.field("placementId", &AdTestScript::placementId);
    f.field("gameId", &AdTestScript::gameId);
    f.op("ShowAd", &AdTestScript::ShowAd);
}

void AdTestScript::onStart() {
    m_Button = entity().get<engine::Button>();
    if (engine::Button* button = m_Button.get()) {
        // The listener holds a reference instead of a bare this, so a click that comes after the
        // component has gone does nothing.
        engine::Ref<AdTestScript> self(this);
        button->addListener([self] {
            if (AdTestScript* script = self.get()) script->ShowAd();
        });
    }
    scene().video().initialize(gameId);
}

void AdTestScript::ShowAd() { scene().video().show(placementId, &AdTestScript::HandleShowResult); }

void AdTestScript::HandleShowResult(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Failed:
            engine::log::error("Video failed to show");
            break;
        case engine::ShowResult::Skipped:
            engine::log::warn("Video was skipped - Do NOT reward the player");
            break;
        case engine::ShowResult::Finished:
            engine::log::info("Video completed - Offer a reward to the player");
            break;
    }
}
