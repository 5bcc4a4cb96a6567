// Every input the fuzz targets (fuzz/) once failed on, kept under
// tests/fuzz-cases/<target>/, still passes through its target; under
// ./test --asan with the sanitizers watching. The seeds are replayed too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzTargets.hpp"

namespace fs = std::filesystem;

namespace {

TEST(FuzzCases, EveryKeptCaseAndSeedPassesThroughItsTarget) {
    int replayed = 0;
    for (const quimbly::fuzz::Target& target : quimbly::fuzz::targets()) {
        for (const char* folder : {"tests/fuzz-cases/", "tests/fuzz-seeds/"}) {
            const fs::path cases = fs::path(QUIMBLY_SOURCE_DIR) / folder / target.name;
            if (!fs::is_directory(cases)) continue;
            for (const auto& entry : fs::directory_iterator(cases)) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                const std::string input = bytes.str();
                SCOPED_TRACE(entry.path().string());
                EXPECT_NO_THROW(target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size()));
                ++replayed;
            }
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
