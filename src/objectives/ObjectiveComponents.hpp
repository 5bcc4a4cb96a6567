#pragma once
// Registers the components of the objectives.
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerObjectiveComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
