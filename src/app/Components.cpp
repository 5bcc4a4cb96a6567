#include "app/Components.hpp"

#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/UiComponents.hpp"

namespace quimbly {

void registerComponents() {
    auto& registry = engine::ComponentRegistry::global();
    engine::registerPhysicsComponents(registry);
    engine::registerRenderComponents(registry);
    engine::registerUiComponents(registry);
}

}  // namespace quimbly
