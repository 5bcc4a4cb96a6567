#include "world/WorldComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "world/ActiveMutators.hpp"
#include "world/CubesFalling.hpp"
#include "world/DieOnLava.hpp"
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
}

}  // namespace Korvo
