#pragma once
// Registers the components of the upgrade shop and the gem shop.
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerShopComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
