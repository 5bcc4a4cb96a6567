/*
 * Ties each physics component type to the name scene data uses, so changing a string breaks
 * existing scenes.
 */
#include "platform/physics/PhysicsComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<Body>("Body");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<FixedJoint>("FixedJoint");
    registry.add<OneWayEffector>("OneWayEffector");
}

}  // namespace engine
