/*
 * Loads the stored level once at start, then on each late tick pushes it to the slider and the
 * label and writes it back to the store. After onStart the component's own upgradeLevel is the
 * source for all three.
 */
#include "shop/Korvo_Upgrade_Jetpack_Duration.hpp"

#include "core/ProfileKeys.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"

namespace Korvo::Upgrade {

void Korvo_Upgrade_Jetpack_Duration::fields(engine::Fields<Korvo_Upgrade_Jetpack_Duration>& f) {
    f.field("upgradeDescription", &Korvo_Upgrade_Jetpack_Duration::upgradeDescription);
    f.field("upgradeDescriptionText", &Korvo_Upgrade_Jetpack_Duration::upgradeDescriptionText);
    f.field("purchasedUpgrades", &Korvo_Upgrade_Jetpack_Duration::purchasedUpgrades);
}

void Korvo_Upgrade_Jetpack_Duration::onStart() {
    upgradeLevel = scene().store().getInt(ProfileKeys::JetpackDuration, 0);
}

// A stored level outside the list of texts shows no text rather than reading past it.
void Korvo_Upgrade_Jetpack_Duration::onLateTick(float) {
    // Set without notifying, so that mirroring the level every frame does not run the slider's
    // change listeners.
    if (purchasedUpgrades) purchasedUpgrades->setValueWithoutNotify(static_cast<float>(upgradeLevel));
    upgradeDescriptionIndex = upgradeLevel;
    // With the six default texts, level 5 shows the last one, while 6 or -1 leaves the label
    // empty.
    const bool inList = upgradeLevel >= 0 && upgradeLevel < static_cast<int>(upgradeDescription.size());
    if (upgradeDescriptionText)
        upgradeDescriptionText->text = inList ? upgradeDescription[static_cast<size_t>(upgradeLevel)] : "";
    scene().store().setInt(ProfileKeys::JetpackDuration, upgradeLevel);
}

}  // namespace Korvo::Upgrade
