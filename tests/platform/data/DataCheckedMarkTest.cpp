// Files this program has checked in full leave a mark in the cache folder;
// while they stay the same, later starts compile each scene and template
// only when it is first needed, and build and spawn exactly what a full
// check would. Changed files, or a mark that is cut short, are checked in
// full again, so a fault is still reported before the first frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/DataError.hpp"
#include "platform/data/DataTestComponents.hpp"
#include "platform/data/DataTestSupport.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/StoreTestSupport.hpp"

using namespace engine;
using datatest::TestOther;
using datatest::TestThing;

namespace {

// The two entities reach their templates by different routes: Spawner only holds a reference in
// its spawn field, used when something spawns it, while Placed is itself an instance made as the
// scene loads. Placed lists no components here, so the value 3 that built() reads from it can only
// come from placed.json.
const char* kLevel = R"({ "entities": [ { "name": "Spawner", "components": [ { "type": "TestThing", "count": 4,
    "spawn": "#templates/blocks/block" } ] }, { "name": "Placed", "template": "#templates/blocks/placed" } ] })";
// The target "@Cracks" is a path below the template's own root, so each spawned block must point
// at its own child. That makes the text from built() show a resolved reference as well as plain
// values.
const char* kBlock = R"({ "name": "Block", "components": [ { "type": "TestThing", "count": 2, "target": "@Cracks" } ],
    "children": [ { "name": "Cracks", "components": [ { "type": "TestOther", "value": 7 } ] } ] })";
const char* kPlaced = R"({ "name": "Placed", "components": [ { "type": "TestOther", "value": 3 } ] })";

class DataCheckedMark : public ::testing::Test {
protected:
    // Only writes data and never loads it, so every test starts with no mark and its first load()
    // is a full check.
    void SetUp() override {
        datatest::registerTestComponents();
        write("scenes.json", R"({"scenes": ["Level", "Other"]})");
        write("scenes/Level.json", kLevel);
        write("scenes/Other.json", R"({ "entities": [ { "name": "Elsewhere" } ] })");
        write("templates/blocks/block.json", kBlock);
        write("templates/blocks/placed.json", kPlaced);
    }
    void write(const std::string& path, const std::string& text) {
        const auto file = data() / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a following load() reads it.
        std::ofstream(file, std::ios::trunc) << text;
    }
    std::filesystem::path data() const { return dir.path() / "data"; }
    // The cache lies beside the data folder and not in it, so writing a mark does not change the
    // files being checked.
    std::filesystem::path mark() const { return dir.path() / "cache" / "data-checked"; }
    // Stands for one start of the program. Each call makes a new catalog and hands it only the two
    // paths, so what a later start knows of an earlier one comes from the cache folder.
    std::unique_ptr<DataCatalog> load() { return DataCatalog::load(data(), mark()); }

    // What a scene built from the catalog holds, and what its spawner's template makes.
    static std::string built(const DataCatalog& catalog) {
        Scene scene;
        scene.setSource(&catalog);
        scene.loadSceneNow("Level");
        std::string out;
        // Root names are collected before the spawn below, so the list holds what the scene file
        // made and not the new block.
        for (Entity* e : scene.roots()) out += e->name() + ";";
        const TestThing* spawner = scene.find("Spawner")->get<TestThing>();
        Entity* block = scene.spawn(spawner->spawn);
        // Returned as text so that the caller's comparison shows the failure instead of the test
        // crashing on null.
        if (!block) return out + "nothing spawned";
        const TestThing* thing = block->get<TestThing>();
        // With kBlock this adds "Block 2 -> Cracks 7": the root's name and count, then the name
        // and value found by following its target.
        out += block->name() + " " + std::to_string(thing->count) + " -> " +
               (thing->target ? thing->target->name() + " " + std::to_string(thing->target->get<TestOther>()->value) : "none");
        out += "; placed " + std::to_string(scene.find("Placed")->get<TestOther>()->value);
        return out;
    }

    test::TempDir dir;
};

TEST_F(DataCheckedMark, ASecondStartCompilesOnDemandAndBuildsWhatTheFullCheckBuilt) {
    const auto first = load();
    EXPECT_FALSE(first->onDemand()) << "nothing was marked yet: every file is checked";
    ASSERT_TRUE(std::filesystem::exists(mark()));
    const std::string full = built(*first);
    EXPECT_EQ(full, "Spawner;Placed;Block 2 -> Cracks 7; placed 3");

    const auto second = load();
    EXPECT_TRUE(second->onDemand());
    EXPECT_TRUE(second->hasScene("Other"));
    EXPECT_FALSE(second->hasScene("Missing"));
    // The index is the place in scenes.json counted from 0, and Other is second in ["Level",
    // "Other"].
    EXPECT_EQ(second->buildIndexOf("Other"), 1);
    EXPECT_EQ(second->sceneNames(), first->sceneNames());
    EXPECT_EQ(built(*second), full);
    EXPECT_EQ(built(*second), full) << "and again, from what it compiled the first time";
}

// No scene is built in this test, so a fault has to come out of load() itself. Each round starts
// from a trusted mark, breaks one file and puts it back.
TEST_F(DataCheckedMark, AChangedFileIsCheckedInFullAndItsFaultReportedAtOnce) {
    // Faults in a template that only a spawn would reach, among them those
    // that only the full check's parse finds.
    const struct {
        const char* fault;
        std::string text, reported;
    } cases[] = {
        {"an unknown component", R"({ "name": "Block", "components": [ { "type": "NoSuchType" } ] })",
         "unknown component type"},
        {"a key written twice", R"({ "name": "Block", "name": "Again", "components": [] })",
         "key \"name\" is written twice in one object"},
        {"nesting too deep", R"({ "name": "Block", "deep": )" + std::string(80, '[') + std::string(80, ']') + "}",
         "nested deeper than"},
    };
    load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(load()->onDemand());
        write("templates/blocks/block.json", c.text);
        try {
            load();
            // This notes the failure without leaving the test, so block.json is still put back and
            // the next case starts from good data.
            ADD_FAILURE() << "the changed file was not checked";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("data/templates/blocks/block.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reported), std::string::npos) << e.what();
        }
        write("templates/blocks/block.json", kBlock);
        // The file has been written twice since it was checked, yet holds the same text. The start
        // must be trusted again, so neither a newer write time nor the failed load in between may
        // spoil the mark.
        EXPECT_TRUE(load()->onDemand()) << "back as it was checked";
    }
}

TEST_F(DataCheckedMark, CompiledScenesAreKeptAndReadBackAndADamagedOneIsCompiledAgain) {
    // The temporary catalog lives until the end of the whole statement, so it outlasts the Scene
    // inside built() that points to it.
    const std::string full = built(*load());
    const auto kept = [&](const char* scene) { return dir.path() / "cache" / "scenes" / (std::string(scene) + ".blueprints"); };
    ASSERT_TRUE(std::filesystem::exists(kept("Level"))) << "kept by the full check";
    ASSERT_TRUE(std::filesystem::exists(kept("Other")));
    const auto whole = std::filesystem::file_size(kept("Level"));
    EXPECT_EQ(built(*load()), full);

    // Another scene's blueprints under the same key show that the kept file
    // is what a trusted start builds from.
    std::filesystem::copy_file(kept("Level"), dir.path() / "level");
    std::filesystem::copy_file(kept("Other"), kept("Level"), std::filesystem::copy_options::overwrite_existing);
    {
        // Declared before the scene so that it is destroyed after it, since the scene holds a
        // plain pointer to its source.
        const auto catalog = load();
        Scene scene;
        scene.setSource(catalog.get());
        scene.loadSceneNow("Level");
        ASSERT_EQ(scene.roots().size(), 1u);
        // Elsewhere is the single root of Other.json. Had Level.json been compiled here, there
        // would be two roots, Spawner and Placed.
        EXPECT_EQ(scene.roots()[0]->name(), "Elsewhere");
    }
    std::filesystem::copy_file(dir.path() / "level", kept("Level"), std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(built(*load()), full);

    std::filesystem::resize_file(kept("Level"), whole / 2);
    EXPECT_EQ(built(*load()), full) << "cut short: compiled again";
    EXPECT_EQ(std::filesystem::file_size(kept("Level")), whole) << "and kept whole again";
}

// Each load that refuses the mark does a full check and writes a new one, which the next step
// relies on.
TEST_F(DataCheckedMark, AMarkCutShortOrOfAnotherKindIsNotTrusted) {
    load();
    const auto whole = std::filesystem::file_size(mark());
    // One byte is the smallest possible cut, so even a mark that is nearly whole must be refused.
    std::filesystem::resize_file(mark(), whole - 1);
    EXPECT_FALSE(load()->onDemand()) << "cut short";
    EXPECT_EQ(std::filesystem::file_size(mark()), whole) << "written whole again";
    std::ofstream(mark(), std::ios::trunc) << "checked in full";
    EXPECT_FALSE(load()->onDemand()) << "not a mark this program wrote";
    // Trusted because the load just before replaced the foreign text with a proper mark.
    EXPECT_TRUE(load()->onDemand());
}

}  // namespace
