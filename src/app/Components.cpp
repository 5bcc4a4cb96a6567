#include "app/Components.hpp"

#include "core/CoreComponents.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "world/WorldComponents.hpp"

namespace quimbly {

void registerComponents() {
    auto& registry = engine::ComponentRegistry::global();
    engine::registerPhysicsComponents(registry);
    engine::registerRenderComponents(registry);
    Korvo::registerCoreComponents(registry);
    Korvo::registerWorldComponents(registry);
}

}  // namespace quimbly
