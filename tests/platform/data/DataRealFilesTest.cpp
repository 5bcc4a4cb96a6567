// The game's own data folder loads: every scene, every template, every field
// and every reference is checked by loading it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/TestGame.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/data/DataTestSupport.hpp"

namespace fs = std::filesystem;

namespace {

// A scratch copy of the real data folder, also called "data", so that
// messages read as they would for the real one.
class DataCopy {
public:
    DataCopy() {
        root_ = fs::temp_directory_path() / ("quimbly-data-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
        fs::copy(QUIMBLY_DATA_DIR, dir(), fs::copy_options::recursive);
    }
    ~DataCopy() { fs::remove_all(root_); }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    fs::path dir() const { return root_ / "data"; }
    void write(const std::string& path, const std::string& text) const {
        fs::create_directories((dir() / path).parent_path());
        std::ofstream(dir() / path) << text;
    }

private:
    fs::path root_;
};

TEST(DataRealFiles, EverySceneAndTemplateUnderDataLoads) {
    datatest::registerTestComponents();
    quimbly::test::registerAllComponents();
    std::unique_ptr<engine::DataCatalog> catalog;
    try {
        catalog = engine::DataCatalog::load(QUIMBLY_DATA_DIR);
    } catch (const engine::DataError& e) {
        FAIL() << e.what();
    }
    for (const std::string& name : catalog->sceneList()) EXPECT_TRUE(catalog->hasScene(name)) << name;
}

// The same load over the real folder with one fault added must stop on it.
TEST(DataRealFiles, AFaultAddedToTheRealDataIsCaught) {
    datatest::registerTestComponents();
    quimbly::test::registerAllComponents();
    DataCopy copy;
    copy.write("templates/test/broken.json",
               R"({ "name": "Broken", "components": [ { "type": "TestThing", "target": "@Nobody" } ] })");
    try {
        engine::DataCatalog::load(copy.dir());
        FAIL() << "a broken template was loaded";
    } catch (const engine::DataError& e) {
        EXPECT_STREQ(e.what(), "data/templates/test/broken.json: entity \"Broken\", component TestThing, field "
                               "\"target\": reference \"@Nobody\": entity \"Broken\" has no child named \"Nobody\"");
    }
}

}  // namespace
