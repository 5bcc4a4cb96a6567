/*
 * Shows on a label how many quests the board holds beyond the listed rows, recounting them each
 * frame.
 */
#include "objectives/MoreObjectives.hpp"

#include "objectives/Objective.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Label.hpp"

std::string MoreObjectives::textFor(int boardSize) {
    return boardSize > kListed ? "+" + std::to_string(boardSize - kListed) + " MORE" : std::string();
}

void MoreObjectives::onTick(float) {
    // The manager is looked up again only while the reference is empty; until it is found the text
    // stays blank.
    if (!ManagerObject) ManagerObject = scene().findWithTag("GameManager");
    auto* label = entity().get<engine::Label>();
    if (!label) return;
    const std::string text =
        ManagerObject ? textFor(static_cast<int>(Objective::board(*ManagerObject).size())) : std::string();
    if (label->text != text) label->text = text;
}
