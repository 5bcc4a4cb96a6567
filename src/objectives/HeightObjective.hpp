#pragma once
// Quests to reach a height in one run: progress is the distance from the
// entity tagged "Height" to the character, in whole metres.
#include "objectives/Objective.hpp"

class HeightObjective : public Objective {
public:
    engine::Ref<engine::Entity> heightObject;  // tagged "Height"
    engine::Ref<engine::Entity> player;        // tagged "Player"

    static void fields(engine::Fields<HeightObjective>& f);
    HeightObjective& CreateHeightObjective(int goalAmount, int coinAward);
    // The title of a height quest with this goal.
    static const char* titleFor(int goalAmount);

protected:
    void CheckProgress() override;
};
