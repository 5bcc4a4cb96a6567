/*
 * Pairs each scenery class with its name in scene data. registerWorldComponents registers the same
 * five under the same names, so a renamed or removed component has to be changed in both lists.
 */
#include "world/SceneryComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "world/BackgroundTiling.hpp"
#include "world/RotateRandomAtSpawn.hpp"
#include "world/SetRandomPosition.hpp"
#include "world/sign_height.hpp"
#include "world/texture_scroll.hpp"

namespace Korvo {

void registerSceneryComponents(engine::ComponentRegistry& registry) {
    registry.add<BackgroundTiling>("BackgroundTiling");
    registry.add<texture_scroll>("texture_scroll");
    registry.add<RotateRandomAtSpawn>("RotateRandomAtSpawn");
    registry.add<SetRandomPosition>("SetRandomPosition");
    registry.add<sign_height>("sign_height");
}

}  // namespace Korvo
