#pragma once
// The button that turns the gem shop to its other page: from the gem packs
// to the boosts, or back.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

class SwitchShop : public engine::Component {
public:
    enum class Item : int { Gems = 0, Boosts = 1 };

    engine::Ref<engine::Entity> GemsShop;
    engine::Ref<engine::Entity> BoostShop;
    Item item = Item::Gems;  // the page this button sits on

    static void fields(engine::Fields<SwitchShop>& f);

    void Switch();
};
