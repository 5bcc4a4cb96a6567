// House rule: only the platform layer includes library headers. Game code and
// the program talk to libraries through src/platform alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(Architecture, OnlyThePlatformLayerIncludesLibraryHeaders) {
    const std::regex libraryInclude(
        R"(^\s*#\s*include\s*[<"](SDL|box2d/|sqlite3|nlohmann/|glm/|spdlog/|fmt/|CLI/|benchmark/))");
    const fs::path src = fs::path(QUIMBLY_SOURCE_DIR) / "src";
    std::vector<std::string> offenders;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        if (*rel.begin() == "platform") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, libraryInclude)) offenders.push_back(rel.string() + ":" + std::to_string(n) + ": " + line);
    }
    EXPECT_TRUE(offenders.empty()) << [&] {
        std::string all;
        for (auto& o : offenders) all += o + "\n";
        return all;
    }();
}
