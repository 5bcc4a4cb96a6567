#pragma once
// Makes the background and scenery components known to scene data by their
// class names: "BackgroundTiling", "texture_scroll", "RotateRandomAtSpawn",
// "SetRandomPosition" and "sign_height".
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerSceneryComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
