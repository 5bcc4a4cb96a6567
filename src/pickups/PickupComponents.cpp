/*
 * Adds four component types to the registry it is given, each under a string equal to the type's
 * own name.
 */
#include "pickups/PickupComponents.hpp"

#include "pickups/InventoryManager.hpp"
#include "pickups/InventorySlot.hpp"
#include "pickups/Pickup.hpp"
#include "pickups/PlayTally.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace Korvo {

void registerPickupComponents(engine::ComponentRegistry& registry) {
    registry.add<Pickup>("Pickup");
    registry.add<InventorySlot>("InventorySlot");
    registry.add<InventoryManager>("InventoryManager");
    registry.add<PlayTally>("PlayTally");
}

}  // namespace Korvo
