// The rules of the house, checked on the sources themselves:
//   - only the platform layer includes library headers; game code and the
//     program talk to libraries through src/platform alone;
//   - the platform includes no game code;
//   - a game header includes only the platform and its own folder, so that
//     the game's folders meet in their .cpp files, not in each other's headers;
//   - within the platform every folder stands on a floor and includes only
//     folders of lower floors (DEVELOPING.md draws them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    fs::path file;  // relative to src/
    int line;
    std::string target;  // as written between the quotes or brackets
    bool quoted;
};

std::vector<Include> includesUnder(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> all;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string text;
        std::smatch m;
        for (int n = 1; std::getline(in, text); ++n)
            if (std::regex_search(text, m, include))
                all.push_back({fs::relative(entry.path(), root), n, m[2].str(), m[1].str() == "\""});
    }
    return all;
}

const std::vector<Include>& sources() {
    static const std::vector<Include> all = includesUnder(fs::path(QUIMBLY_SOURCE_DIR) / "src");
    return all;
}

std::string firstFolder(const fs::path& p) { return p.begin()->string(); }
// "platform/render/Camera.hpp" -> "render"
std::string platformFolder(const fs::path& p) { return std::next(p.begin())->string(); }
std::string where(const Include& i) { return i.file.string() + ":" + std::to_string(i.line) + ": " + i.target + "\n"; }

}  // namespace

TEST(Architecture, OnlyThePlatformLayerIncludesLibraryHeaders) {
    const std::regex library(R"(^(SDL|box2d/|sqlite3|nlohmann/|glm/|spdlog/|fmt/|CLI/|benchmark/))");
    std::string offenders;
    for (const Include& i : sources())
        if (firstFolder(i.file) != "platform" && std::regex_search(i.target, library)) offenders += where(i);
    EXPECT_TRUE(offenders.empty()) << offenders;
}

TEST(Architecture, ThePlatformIncludesNoGameCode) {
    std::string offenders;
    for (const Include& i : sources())
        if (firstFolder(i.file) == "platform" && i.quoted && !i.target.starts_with("platform/")) offenders += where(i);
    EXPECT_TRUE(offenders.empty()) << offenders;
}

TEST(Architecture, AGameHeaderIncludesOnlyThePlatformAndItsOwnFolder) {
    std::string offenders;
    for (const Include& i : sources()) {
        const std::string folder = firstFolder(i.file);
        if (folder == "platform" || i.file.extension() != ".hpp" || !i.quoted) continue;
        // The single-instance base is a base class: whoever derives from it needs it in the header.
        if (i.target == "core/Singleton.hpp") continue;
        if (!i.target.starts_with("platform/") && !i.target.starts_with(folder + "/")) offenders += where(i);
    }
    EXPECT_TRUE(offenders.empty()) << offenders;
}

TEST(Architecture, ThePlatformsFoldersIncludeOnlyFoldersOfLowerFloors) {
    // A new folder of the platform gets its floor here and in DEVELOPING.md.
    const std::map<std::string, int> floors = {
        {"math", 0}, {"services", 1}, {"store", 2}, {"scene", 3}, {"data", 4}, {"input", 4},
        {"physics", 4}, {"audio", 5}, {"render", 5}, {"ui", 6}, {"host", 7},
    };
    std::string offenders, unknown;
    for (const Include& i : sources()) {
        if (firstFolder(i.file) != "platform" || !i.target.starts_with("platform/")) continue;
        const std::string from = platformFolder(i.file), to = platformFolder(fs::path(i.target));
        if (!floors.contains(from) || !floors.contains(to)) {
            unknown += where(i);
            continue;
        }
        if (from != to && floors.at(to) >= floors.at(from)) offenders += where(i);
    }
    EXPECT_TRUE(unknown.empty()) << "folders with no floor:\n" << unknown;
    EXPECT_TRUE(offenders.empty()) << "includes of a folder on the same or a higher floor:\n" << offenders;
}
