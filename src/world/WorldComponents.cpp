#include "world/WorldComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "world/ActiveMutators.hpp"
#include "world/BrokenRubble.hpp"
#include "world/CubesFalling.hpp"
#include "world/DieOnLava.hpp"
#include "world/FallWarning.hpp"
#include "world/IceBlock.hpp"
#include "world/LavaBlock.hpp"
#include "world/Spikes.hpp"
#include "world/ThemeVariant.hpp"
#include "world/Tiling.hpp"
#include "world/block.hpp"
#include "world/riseUp.hpp"

namespace Korvo {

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
}

}  // namespace Korvo
