// References written as paths resolve to the right entity, component,
// template or operation, in scenes and in templates.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataTestComponents.hpp"
#include "platform/data/DataTestSupport.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;
using datatest::TestOther;
using datatest::TestThing;

namespace {

// The root and its child both carry a TestOther, with values 1 and 2, so a test can tell which of
// them a path has reached.
const char* kBlock = R"({ "name": "Block", "components": [ { "type": "TestOther", "value": 1 } ],
    "children": [ { "name": "Cracks", "components": [ { "type": "TestOther", "value": 2 } ] } ] })";

class DataReferences : public ::testing::Test {
protected:
    void load(const std::string& entities) {
        // The block template is in every catalog made here, so a scene may use it or leave it out.
        catalog = datatest::catalogOf({{"scenes/Level.json", "{ \"entities\": [" + entities + "] }"},
                                       {"templates/block.json", kBlock}});
        scene.setSource(catalog.get());
        scene.loadSceneNow("Level");
    }
    TestThing& thing(const char* path) {
        Entity* e = scene.find(path);
        EXPECT_NE(e, nullptr) << path;
        return *e->get<TestThing>();
    }

    // Must stay above the scene, which points to it and so has to be destroyed first.
    std::unique_ptr<DataCatalog> catalog;
    Scene scene;
};

TEST_F(DataReferences, EntityPathsStartAtARootEntity) {
    load(R"({ "name": "A", "components": [ { "type": "TestThing", "target": "@Player/GroundCheck/Feet" } ] },
            { "name": "Player", "children": [ { "name": "GroundCheck", "children": [ { "name": "Feet" } ] } ] })");
    EXPECT_EQ(thing("A").target.get(), scene.find("Player/GroundCheck/Feet"));
}

// B starts with a TestBare, which the field cannot hold, so a bare "@B" has to pass over it rather
// than take the first component. Of the two TestOther that follow, both ways of writing the
// reference must pick the one with value 1.
TEST_F(DataReferences, AComponentIsTheFirstOfItsTypeOrTheFirstTheFieldTakes) {
    load(R"({ "name": "B", "components": [ { "type": "TestBare" }, { "type": "TestOther", "value": 1 },
                                           { "type": "TestOther", "value": 2 } ] },
            { "name": "Typed", "components": [ { "type": "TestThing", "other": "@B:TestOther" } ] },
            { "name": "Untyped", "components": [ { "type": "TestThing", "other": "@B" } ] })");
    const TestOther* first = scene.find("B")->getAll<TestOther>()[0];
    EXPECT_EQ(thing("Typed").other.get(), first);
    EXPECT_EQ(thing("Untyped").other.get(), first);
}

// The reference is tried both as a plain field and inside a record of a list, and both must equal
// what the catalog itself hands out.
TEST_F(DataReferences, TemplatesResolveToTheCatalogsTemplate) {
    load(R"({ "name": "A", "components": [ { "type": "TestThing", "spawn": "#templates/block",
                                             "rows": [ { "obj": "#templates/block" } ] } ] })");
    const TemplateRef block = catalog->findTemplate("#templates/block");
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(thing("A").spawn, block);
    EXPECT_EQ(thing("A").rows[0].obj, block);
    // The path is given without the leading "#" and without ".json".
    EXPECT_EQ(block.path(), "templates/block");
}

// Purgatory has two components of the type, and the call must reach the first one only.
TEST_F(DataReferences, AnOperationCallsItsComponent) {
    load(R"({ "name": "Purgatory", "components": [ { "type": "TestOther" }, { "type": "TestOther" } ] },
            { "name": "Button", "components": [ { "type": "TestThing", "onClick": "@Purgatory:TestOther.Poke" } ] })");
    const auto targets = scene.find("Purgatory")->getAll<TestOther>();
    thing("Button").onClick();
    EXPECT_EQ(targets[0]->pokes, 1);
    EXPECT_EQ(targets[1]->pokes, 0);
    // The name is made of the type and the operation; the entity's path is not part of it.
    EXPECT_EQ(thing("Button").onClick.name(), "TestOther.Poke");
}

// Null is accepted for all four kinds of reference and ends the same way as leaving the field out.
TEST_F(DataReferences, NullLeavesAReferenceEmpty) {
    load(R"({ "name": "A", "components": [ { "type": "TestThing",
              "target": null, "other": null, "spawn": null, "onClick": null } ] })");
    EXPECT_FALSE(thing("A").target);
    EXPECT_FALSE(thing("A").other);
    EXPECT_TRUE(thing("A").spawn.empty());
    EXPECT_FALSE(thing("A").onClick.bound());
}

// In a template "@" is its root and paths start below it.
TEST_F(DataReferences, TemplatePathsAreRelativeToTheTemplateRoot) {
    // No source is set on the scene here, because spawn is given the template directly and nothing
    // is loaded by name.
    catalog = datatest::catalogOf({{"templates/t.json", R"({ "name": "T",
        "components": [ { "type": "TestThing", "target": "@", "other": "@Cracks" } ],
        "children": [ { "name": "Cracks", "components": [ { "type": "TestOther" } ] } ] })"}});
    Entity* t = scene.spawn(catalog->findTemplate("templates/t"));
    ASSERT_NE(t, nullptr);
    // The target must be the entity just spawned, since "@" stands for the root of each instance.
    EXPECT_EQ(t->get<TestThing>()->target.get(), t);
    EXPECT_EQ(t->get<TestThing>()->other.get(), t->children()[0]->get<TestOther>());
}

// The instance goes by the name the scene gives it, so the path starts with Rock and not with the
// template's Block, while Cracks below it keeps its name from the template.
TEST_F(DataReferences, AScenePathReachesIntoATemplateInstance) {
    load(R"({ "name": "Rock", "template": "#templates/block" },
            { "name": "A", "components": [ { "type": "TestThing", "other": "@Rock/Cracks:TestOther" } ] })");
    const TestOther* cracks = scene.find("Rock/Cracks")->get<TestOther>();
    EXPECT_EQ(thing("A").other.get(), cracks);
    // 2 is the child's value; the template's root has 1.
    EXPECT_EQ(cracks->value, 2);
}

}  // namespace
