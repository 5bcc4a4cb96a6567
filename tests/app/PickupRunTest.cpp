// Five minutes of the bot on the real main level, as the program plays it:
// coins and crates collected, hazards met, and every coin accounted for in
// the profile file.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.hpp"

using quimbly::test::runQuimbly;
using quimbly::test::statsLine;

namespace {

class PickupRunProgram : public quimbly::test::ProgramFolder {
protected:
    int figure(const std::string& output, const std::string& name) {
        const std::string value = statsLine(output, name);
        EXPECT_FALSE(value.empty()) << "no \"" << name << "\" in\n" << output;
        return value.empty() ? 0 : std::stoi(value);
    }
};

// What the wallet and the run hold at the end is what was collected, less
// what the hazards took and what the revives cost. The seed is one whose five
// minutes bring the bot to a crate; a crate falls about every half minute,
// and not every run meets one.
TEST_F(PickupRunProgram, FiveMinutesOfTheBotCollectCoinsAndCratesMeetHazardsAndBankWhatIsLeft) {
    const quimbly::test::ProgramRun played =
        runQuimbly("--headless --scene MainLevel --bot --seed 3 --frames 18000 --stats " + profileArg());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string& out = played.output;
    const int collected = figure(out, "coins collected");
    const int lost = figure(out, "coins lost");
    const int paid = figure(out, "coins paid");
    EXPECT_GT(collected, 20);
    int crates = 0;
    for (const char* kind : {"jetpack", "tnt", "magnet", "shield", "ghost"}) crates += figure(out, std::string("crates ") + kind);
    EXPECT_GE(crates, 1);
    EXPECT_GE(figure(out, "burns") + figure(out, "spike hits") + figure(out, "ice melted"), 1) << "no hazard met";

    const quimbly::test::ProgramRun dumped = runQuimbly("--profile-dump " + profileArg());
    ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
    const std::string line = "Coins (int): ";
    const size_t at = dumped.output.find(line);
    ASSERT_NE(at, std::string::npos) << dumped.output;
    const int banked = std::stoi(dumped.output.substr(at + line.size()));
    EXPECT_EQ(banked, figure(out, "stored coins"));
    EXPECT_EQ(banked + figure(out, "run coins"), collected - lost - paid) << out;
}

}  // namespace
