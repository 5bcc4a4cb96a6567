/*
 * Fills the registry with the block world's components, pairing each class with the string that
 * scene data uses for it. Gameplay components come first, then background and scenery. The calls
 * do not depend on one another here; what matters is that each string matches the scene data.
 */
#include "world/WorldComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "world/ActiveMutators.hpp"
#include "world/BackgroundTiling.hpp"
#include "world/HeightSignsHidden.hpp"
#include "world/BrokenRubble.hpp"
#include "world/CubesFalling.hpp"
#include "world/DieOnLava.hpp"
#include "world/FallWarning.hpp"
#include "world/IceBlock.hpp"
#include "world/LavaBlock.hpp"
#include "world/RotateRandomAtSpawn.hpp"
#include "world/SetRandomPosition.hpp"
#include "world/Spikes.hpp"
#include "world/ThemeVariant.hpp"
#include "world/Tiling.hpp"
#include "world/block.hpp"
#include "world/riseUp.hpp"
#include "world/sign_height.hpp"
#include "world/texture_scroll.hpp"

namespace Korvo {

// A new component needs its include and a line here before scene data can name it through this
// list.
void registerWorldComponents(engine::ComponentRegistry& registry) {
    registry.add<CubesFalling>("CubesFalling");
    registry.add<block>("block");
    registry.add<Tiling>("Tiling");
    registry.add<riseUp>("riseUp");
    registry.add<DieOnLava>("DieOnLava");
    registry.add<ActiveMutators>("ActiveMutators");
    registry.add<LavaBlock>("LavaBlock");
    registry.add<Spikes>("Spikes");
    registry.add<IceBlock>("IceBlock");
    registry.add<BrokenRubble>("BrokenRubble");
    registry.add<ThemeVariant>("ThemeVariant");
    registry.add<FallWarning>("FallWarning");

    // The next five are also registered by registerSceneryComponents, so keep the names equal in
    // both. HeightSignsHidden is in this list and not in that one.
    registry.add<BackgroundTiling>("BackgroundTiling");
    registry.add<texture_scroll>("texture_scroll");
    registry.add<RotateRandomAtSpawn>("RotateRandomAtSpawn");
    registry.add<SetRandomPosition>("SetRandomPosition");
    registry.add<sign_height>("sign_height");
    registry.add<HeightSignsHidden>("HeightSignsHidden");
}

}  // namespace Korvo
