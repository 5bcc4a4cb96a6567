#pragma once
// How many of one powerup the player has in stock, on its entity's label as
// a plain number: the gem shop shows it beside each boost.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "shop/AIP_ShopScript.hpp"

class StockCount : public engine::Component {
public:
    AIP_ShopScript::ItemType item = AIP_ShopScript::ItemType::JetPowerup;  // one of the five boosts

    static void fields(engine::Fields<StockCount>& f);
    // The stock of `type`; false for an article that is no powerup.
    static bool stockOf(AIP_ShopScript::ItemType type, int& out);

    void onTick(float dt) override;
};
