#pragma once
// Registers the components of the tutorial.
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
