// The data folder read into memory: the scene list and every .json file
// under scenes/ and templates/, whole and sorted by path, whatever order the
// folder lists them in and however many threads read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/DataError.hpp"
#include "platform/data/DataFiles.hpp"
#include "platform/store/StoreTestSupport.hpp"

using namespace engine;

namespace {

TEST(DataFiles, EveryJsonFileIsReadWholeAndSortedByItsPath) {
    test::TempDir dir;
    const std::vector<std::pair<std::string, std::string>> written = {
        {"templates/z/deep/last.json", std::string(300000, 'z')},  // larger than any read buffer
        {"scenes/B.json", "{\"b\": 2}"},
        {"templates/a.json", ""},
        {"scenes.json", "{\"scenes\": []}"},
        {"scenes/A.json", "{\"a\": 1}"},
        {"templates/notes.txt", "not data"},
        {"elsewhere/skipped.json", "{}"},
    };
    for (const auto& [path, text] : written) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        test::writeBytes((dir.path() / path).string(), text);
    }
    std::vector<std::pair<std::string, std::string>> read;
    for (const DataFile& f : readDataFiles(dir.path())) read.emplace_back(f.path, f.text);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"scenes.json", "{\"scenes\": []}"}, {"scenes/A.json", "{\"a\": 1}"}, {"scenes/B.json", "{\"b\": 2}"},
        {"templates/a.json", ""}, {"templates/z/deep/last.json", std::string(300000, 'z')}};
    EXPECT_EQ(read, expected);
}

TEST(DataFiles, AMissingFolderIsNamed) {
    test::TempDir dir;
    try {
        readDataFiles(dir.path() / "nowhere");
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("nowhere: data folder not found"), std::string::npos) << e.what();
    }
}

}  // namespace
