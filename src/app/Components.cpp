#include "app/Components.hpp"

#include "platform/physics/PhysicsComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace quimbly {

void registerComponents() {
    auto& registry = engine::ComponentRegistry::global();
    engine::registerPhysicsComponents(registry);
}

}  // namespace quimbly
