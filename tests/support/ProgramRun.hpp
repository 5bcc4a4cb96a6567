#pragma once
// The quimbly program run from a test as a person runs it: its exit code and
// all it printed, and a folder of its own for the profile and whatever else
// it writes, removed after the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quimbly::test {

struct ProgramRun {
    int exitCode = -1;   // -1 when it could not be started or did not exit
    std::string output;  // stdout and stderr together
};

// Runs the built program with `args` (a shell command line) and waits for it;
// `environment` goes before it (as for env(1): "-u DISPLAY NAME=value").
ProgramRun runQuimbly(const std::string& args, const std::string& environment = "");

// The value of a "name: value" line of --stats, or "" when there is none.
std::string statsLine(const std::string& output, const std::string& name);

// A fixture with a fresh folder per test.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // "--profile <folder>/<name>".
    std::string profileArg(const std::string& name = "profile.sqlite3") const;
    std::string profilePath(const std::string& name = "profile.sqlite3") const;

    std::filesystem::path dir_;
};

}  // namespace quimbly::test
