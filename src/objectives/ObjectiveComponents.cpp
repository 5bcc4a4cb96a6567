#include "objectives/ObjectiveComponents.hpp"

#include "objectives/CoinCollection.hpp"
#include "objectives/HeightObjective.hpp"
#include "objectives/Objective.hpp"
#include "objectives/Rock_Objective.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace Korvo {

void registerObjectiveComponents(engine::ComponentRegistry& registry) {
    registry.add<Objective>("Objective");
    registry.add<CoinCollection>("CoinCollection");
    registry.add<HeightObjective>("HeightObjective");
    registry.add<Rock_Objective>("Rock_Objective");
}

}  // namespace Korvo
