#pragma once
// Makes the block world's components known to scene data by their class
// names: the spawner, blocks, lava and mutators ("CubesFalling", "block",
// "Tiling", "riseUp", "DieOnLava", "ActiveMutators") and the background and
// scenery ("BackgroundTiling", "texture_scroll", "RotateRandomAtSpawn",
// "SetRandomPosition", "sign_height").
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerWorldComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
