/*
 * Gives a click's sound and light haptic, then shows one shop page and hides the other.
 */
#include "shop/SwitchShop.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "ui/Korvo_UI_Manager.hpp"

void SwitchShop::fields(engine::Fields<SwitchShop>& f) {
    f.field("GemsShop", &SwitchShop::GemsShop);
    f.field("BoostShop", &SwitchShop::BoostShop);
    f.field("item", &SwitchShop::item, {{"Gems", 0}, {"Boosts", 1}});
    f.op("Switch", &SwitchShop::Switch);
}

void SwitchShop::Switch() {
    Korvo::UI::Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/UI_Pickaxe_Up");
    scene().haptics().play(engine::HapticKind::LightImpact);
    // item is the page being left: Gems makes toBoosts true, so BoostShop goes on and GemsShop
    // off. Switch leaves item unchanged.
    const bool toBoosts = item == Item::Gems;
    if (BoostShop) BoostShop->setActive(toBoosts);
    if (GemsShop) GemsShop->setActive(!toBoosts);
}
