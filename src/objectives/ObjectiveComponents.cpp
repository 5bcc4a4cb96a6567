/*
 * Ties each component class of the quests and of their buttons and texts to a name in the registry
 * passed in; a component added to this group needs a line here and its header above.
 */
#include "objectives/ObjectiveComponents.hpp"

#include "objectives/ClaimAward.hpp"
#include "objectives/CoinCollection.hpp"
#include "objectives/HeightObjective.hpp"
#include "objectives/Korvo_UI_Challenge.hpp"
#include "objectives/Korvo_UI_Objective.hpp"
#include "objectives/MoreObjectives.hpp"
#include "objectives/Objective.hpp"
#include "objectives/ObjectiveButton.hpp"
#include "objectives/ObjectiveText.hpp"
#include "objectives/Rock_Objective.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace Korvo {

void registerObjectiveComponents(engine::ComponentRegistry& registry) {
    registry.add<Objective>("Objective");
    registry.add<CoinCollection>("CoinCollection");
    registry.add<HeightObjective>("HeightObjective");
    registry.add<Rock_Objective>("Rock_Objective");

    registry.add<ClaimAward>("ClaimAward");
    registry.add<ObjectiveButton>("ObjectiveButton");
    registry.add<ObjectiveText>("ObjectiveText");
    // UI resolves to Korvo::UI because this function is inside Korvo; the registered name leaves
    // the namespace out.
    registry.add<UI::Korvo_UI_Challenge>("Korvo_UI_Challenge");
    registry.add<UI::Korvo_UI_Objective>("Korvo_UI_Objective");
    registry.add<MoreObjectives>("MoreObjectives");
}

}  // namespace Korvo
