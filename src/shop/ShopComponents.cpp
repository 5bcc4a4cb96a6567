/*
 * Ties each shop component class to the text name the registry knows it by.
 */
#include "shop/ShopComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "shop/AIP_ShopScript.hpp"
#include "shop/GemCount.hpp"
#include "shop/IAP_Manager.hpp"
#include "shop/Korvo_UI_Upgrade.hpp"
#include "shop/Korvo_Upgrade_Jetpack_Duration.hpp"
#include "shop/PurchaseNotice.hpp"
#include "shop/ShopScript.hpp"
#include "shop/StockCount.hpp"
#include "shop/SwitchShop.hpp"
#include "shop/Turntable.hpp"

namespace Korvo {

// The names are plain strings without their namespaces, so Korvo::UI::Korvo_UI_Upgrade is
// registered as "Korvo_UI_Upgrade". Renaming a class does not change its string, and changing the
// string breaks whatever looks the component up by the old name.
void registerShopComponents(engine::ComponentRegistry& registry) {
    registry.add<ShopScript>("ShopScript");
    registry.add<Turntable>("Turntable");
    registry.add<UI::Korvo_UI_Upgrade>("Korvo_UI_Upgrade");
    registry.add<Upgrade::Korvo_Upgrade_Jetpack_Duration>("Korvo_Upgrade_Jetpack_Duration");
    registry.add<AIP_ShopScript>("AIP_ShopScript");
    registry.add<IAP_Manager>("IAP_Manager");
    registry.add<SwitchShop>("SwitchShop");
    registry.add<GemCount>("GemCount");
    registry.add<StockCount>("StockCount");
    registry.add<PurchaseNotice>("PurchaseNotice");
}

}  // namespace Korvo
