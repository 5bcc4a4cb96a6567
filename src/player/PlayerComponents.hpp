#pragma once
// Makes the character's components known to scene data by their class names.
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
