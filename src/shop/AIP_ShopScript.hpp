#pragma once
// One article of the gem shop, on its buy button: a pack of gems or the
// starter bundle, bought with money through the store, or a boost (one
// stored powerup), bought with one gem. Its label keeps the text it was
// authored with and, once the store is ready, adds the price: the store's
// own price for money articles, "1 Gem" for a boost.
//
// While the store is not ready the money buttons are greyed and take no
// presses; the shop's notice says why. Boosts sell whatever the store does.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

namespace engine {
class Label;
}
namespace Korvo {
class GameManager;
}
class PurchaseNotice;

class AIP_ShopScript : public engine::Component {
public:
    enum class ItemType : int {
        Gem5 = 0,
        Gem30 = 1,
        Gem70 = 2,
        Gem150 = 3,
        Gem400 = 4,
        JetPowerup = 5,
        ShieldPowerup = 6,
        GhostPowerup = 7,
        TntPowerup = 8,
        MagnetPowerup = 9,
        starterbundle = 10,
    };

    engine::Ref<Korvo::GameManager> gameManager;
    ItemType itemType = ItemType::Gem5;
    engine::Ref<engine::Label> priceText;
    std::string defaultText;  // the label's text as authored
    // Where a boost bought without gems says so (scene data; optional).
    engine::Ref<PurchaseNotice> notice;

    static void fields(engine::Fields<AIP_ShopScript>& f);
    static std::vector<engine::EnumName> itemTypeNames();

    void Buy();
    engine::Sequence LoadPriceRoutine();

    // Paid with money (the packs and the bundle), not with a gem.
    static bool paidWithMoney(ItemType type);
    // The store's product identifier of a money article; empty for a boost.
    static std::string productId(ItemType type);
    // What follows the authored text once the store is ready.
    static std::string priceSuffix(ItemType type);

    void onStart() override;
    void onTick(float dt) override;
};
