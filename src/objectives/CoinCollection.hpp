#pragma once
// Quests to collect a number of coins in one run: progress is the run's coin count.
#include "objectives/Objective.hpp"

class CoinCollection : public Objective {
public:
    static void fields(engine::Fields<CoinCollection>& f);
    CoinCollection& CreateCoinObjective(int goalAmount, int coinAward);

protected:
    void CheckProgress() override;
};
