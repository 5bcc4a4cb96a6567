#pragma once
// The description of the jetpack-duration row of the plain upgrade list: the
// stored level ("JetpackDuration") picks the text and sets the row's slider.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace Korvo::Upgrade {

class Korvo_Upgrade_Jetpack_Duration : public engine::Component {
public:
    std::vector<std::string> upgradeDescription{
        "Increase the Jetpacks duration by +1 second", "Increase the Jetpacks duration by +2 second",
        "Increase the Jetpacks duration by +3 second", "Increase the Jetpacks duration by +4 second",
        "Increase the Jetpacks duration by +5 second", "Jetpack Duration is Maxed out!"};
    int upgradeLevel = 0;
    int upgradeDescriptionIndex = 0;
    engine::Ref<engine::Label> upgradeDescriptionText;
    engine::Ref<engine::Slider> purchasedUpgrades;

    static void fields(engine::Fields<Korvo_Upgrade_Jetpack_Duration>& f);

    void onStart() override;
    void onLateTick(float dt) override;
};

}  // namespace Korvo::Upgrade
