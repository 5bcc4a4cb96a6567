#pragma once
// Quests to break a number of blocks: progress is fed by the blocks the
// player breaks (Objective::BlockBroken), counted from the quest's creation.
#include "objectives/Objective.hpp"

class Rock_Objective : public Objective {
public:
    static inline const std::string Name = "Mining Away";

    static void fields(engine::Fields<Rock_Objective>& f);
    Rock_Objective& Create_Rock_Objective(int goalAmount, int coinAward);

protected:
    void CheckProgress() override;
};
