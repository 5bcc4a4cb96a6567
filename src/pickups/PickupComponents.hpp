#pragma once
// Registers the components of the pickups and the powerup inventory.
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerPickupComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
