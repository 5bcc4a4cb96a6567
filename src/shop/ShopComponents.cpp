#include "shop/ShopComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "shop/Korvo_UI_Upgrade.hpp"
#include "shop/Korvo_Upgrade_Jetpack_Duration.hpp"
#include "shop/ShopScript.hpp"
#include "shop/Turntable.hpp"

namespace Korvo {

void registerShopComponents(engine::ComponentRegistry& registry) {
    registry.add<ShopScript>("ShopScript");
    registry.add<Turntable>("Turntable");
    registry.add<UI::Korvo_UI_Upgrade>("Korvo_UI_Upgrade");
    registry.add<Upgrade::Korvo_Upgrade_Jetpack_Duration>("Korvo_Upgrade_Jetpack_Duration");
}

}  // namespace Korvo
