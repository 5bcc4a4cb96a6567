// Templates: instanced in scenes with overrides, and spawned at run time as
// independent copies.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataTestComponents.hpp"
#include "platform/data/DataTestSupport.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;
using datatest::TestOther;
using datatest::TestThing;

namespace {

// A block whose component points at parts of itself.
const char* kBlock = R"({ "name": "Block", "tag": "block", "position": [5, 5],
    "components": [ { "type": "TestThing", "count": 2, "target": "@Cracks", "other": "@Cracks",
                      "onClick": "@Cracks:TestOther.Poke" } ],
    "children": [ { "name": "Cracks", "components": [ { "type": "TestOther", "value": 2 } ] } ] })";

// Each test starts with its own empty catalog and scene, and fills them through load(). The scene
// gets the catalog as a raw pointer, so the catalog is declared first: members are destroyed in
// reverse order, and the scene goes before the data it reads.
class DataTemplates : public ::testing::Test {
protected:
    // The entities text is what goes between the brackets of the scene's array, so "" gives a
    // level with nothing in it. Further files come in through more, beside the level and the block
    // template.
    void load(const std::string& entities, std::vector<DataFile> more = {}) {
        more.push_back({"scenes/Level.json", "{ \"entities\": [" + entities + "] }"});
        more.push_back({"templates/blocks/block.json", kBlock});
        catalog = datatest::catalogOf(std::move(more));
        // The source has to be set before the load, which names the scene without its folder or
        // extension.
        scene.setSource(catalog.get());
        scene.loadSceneNow("Level");
    }

    std::unique_ptr<DataCatalog> catalog;
    Scene scene;
};

TEST_F(DataTemplates, AnInstanceOverridesTheRootAndAddsComponentsAndChildren) {
    load(R"({ "name": "Rock", "template": "#templates/blocks/block", "position": [1, 2], "active": false,
              "components": [ { "type": "TestOther", "value": 9 } ],
              "children": [ { "name": "Extra" } ] })");
    ASSERT_EQ(scene.roots().size(), 1u);
    Entity* rock = scene.roots()[0];  // inactive, so find() would pass it by
    EXPECT_EQ(rock->name(), "Rock");
    EXPECT_TRUE(rock->hasTag("block"));  // kept from the template
    // Two numbers in the data set x and y and leave z at 0; the instance's position replaces the
    // template's 5, 5.
    EXPECT_EQ(rock->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_FALSE(rock->activeSelf());
    EXPECT_EQ(rock->get<TestThing>()->count, 2);
    // The template's own TestOther sits on the child Cracks with value 2, so the root holds just
    // the one the instance added, with value 9.
    ASSERT_EQ(rock->getAll<TestOther>().size(), 1u);
    EXPECT_EQ(rock->get<TestOther>()->value, 9);
    // The template's children come first and the instance's are appended after them.
    ASSERT_EQ(rock->children().size(), 2u);
    EXPECT_EQ(rock->children()[0]->name(), "Cracks");
    EXPECT_EQ(rock->children()[1]->name(), "Extra");
}

TEST_F(DataTemplates, AnInstanceWithoutANameTakesTheTemplateRootsName) {
    load(R"({ "template": "#templates/blocks/block" })");
    EXPECT_NE(scene.find("Block"), nullptr);
}

TEST_F(DataTemplates, SpawningTwiceGivesIndependentCopies) {
    load("");
    // The path is written here without the leading # that scene data uses; findTemplate takes both
    // forms.
    const TemplateRef block = catalog->findTemplate("templates/blocks/block");
    Entity* a = scene.spawn(block, Vec3{0, 1, 0});
    Entity* b = scene.spawn(block, Vec3{0, 2, 0});
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->position(), (Vec3{0, 1, 0}));
    EXPECT_EQ(b->position(), (Vec3{0, 2, 0}));
    // References written as @Cracks must lead to the child of the same copy, not to the template
    // or to the other copy. targetAtCreate was stored by onCreate, so it also proves that
    // references are resolved before that hook runs.
    for (Entity* copy : {a, b}) {
        TestThing& t = *copy->get<TestThing>();
        Entity* cracks = copy->children()[0];
        EXPECT_EQ(t.target.get(), cracks);
        EXPECT_EQ(t.other.get(), cracks->get<TestOther>());
        EXPECT_EQ(t.targetAtCreate, cracks);
    }
    // The operation is bound per copy as well: calling it on a pokes a's child once and leaves b's
    // count at 0.
    a->get<TestThing>()->onClick();
    EXPECT_EQ(a->children()[0]->get<TestOther>()->pokes, 1);
    EXPECT_EQ(b->children()[0]->get<TestOther>()->pokes, 0);
    // b still has the 2 from the template, so plain fields are not shared either.
    a->get<TestThing>()->count = 99;
    EXPECT_EQ(b->get<TestThing>()->count, 2);
}

TEST_F(DataTemplates, SpawningUnderAParentMakesTheCopyItsChild) {
    load(R"({ "name": "Pile" })");
    Entity* pile = scene.find("Pile");
    Entity* block = scene.spawn(catalog->findTemplate("#templates/blocks/block"), pile);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->parent(), pile);
    // A path of names joined by slashes walks down from a root, here through the new parent to the
    // copy's child.
    EXPECT_EQ(scene.find("Pile/Block/Cracks"), block->children()[0]);
}

// A template file may itself be an instance of another: a variant.
TEST_F(DataTemplates, AVariantTemplateBuildsOnItsBase) {
    // The variant writes no name and no children. It takes the child and the TestThing from the
    // block, and adds a TestOther of its own to the root.
    load("", {{"templates/blocks/small.json", R"({ "template": "#templates/blocks/block", "scale": 0.5,
              "components": [ { "type": "TestOther", "value": 4 } ] })"}});
    Entity* small = scene.spawn(catalog->findTemplate("templates/blocks/small"));
    ASSERT_NE(small, nullptr);
    // The name comes from the variant's file, unlike a nameless instance in a scene, which takes
    // the name Block from the template's root.
    EXPECT_EQ(small->name(), "small");
    // A single number for scale fills all three axes.
    EXPECT_EQ(small->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(small->get<TestThing>()->target.get(), small->children()[0]);
    EXPECT_EQ(small->get<TestOther>()->value, 4);
}

TEST_F(DataTemplates, TheCatalogFindsScenesAndTemplatesByName) {
    // Because this test brings its own scenes.json, catalogOf adds none. Extra therefore exists as
    // a file but is not in the list, which gives it index -1 while hasScene still finds it.
    load("", {{"scenes.json", R"({ "scenes": ["Title", "Level"] })"}, {"scenes/Title.json", R"({ "entities": [] })"},
              {"scenes/Extra.json", R"({ "entities": [] })"}});
    EXPECT_EQ(catalog->buildIndexOf("Title"), 0);
    EXPECT_EQ(catalog->buildIndexOf("Level"), 1);
    EXPECT_EQ(catalog->buildIndexOf("Extra"), -1);
    EXPECT_TRUE(catalog->hasScene("Extra"));
    EXPECT_FALSE(catalog->hasScene("Missing"));
    // An unknown template gives an empty reference instead of an exception.
    EXPECT_TRUE(catalog->findTemplate("templates/nope").empty());
    EXPECT_EQ(scene.activeBuildIndex(), 1);
}

}  // namespace
