#pragma once
// Makes the block world's components known to scene data by their class
// names: "CubesFalling", "block", "Tiling", "riseUp", "DieOnLava", "ActiveMutators".
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerWorldComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
