// Values from scene data reach the components' fields and the entities'
// own keys; what the data leaves out keeps the class's default.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataTestComponents.hpp"
#include "platform/data/DataTestSupport.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;
using datatest::TestOther;
using datatest::TestThing;

namespace {

class DataFields : public ::testing::Test {
protected:
    // Builds a one-scene catalog from `entities` and loads it.
    void load(const std::string& entities) {
        catalog = datatest::catalogOf({{"scenes/Level.json", "{ \"entities\": [" + entities + "] }"}});
        // The source has to be set before the load by name, since the scene gets "Level" from it.
        scene.setSource(catalog.get());
        scene.loadSceneNow("Level");
    }
    Entity& entity(const char* path) {
        Entity* e = scene.find(path);
        EXPECT_NE(e, nullptr) << path;
        return *e;
    }

    // Declared before the scene, so it is destroyed after it. The scene keeps a plain pointer to
    // this catalog, and swapping the two members would leave that pointer dangling while the scene
    // is torn down.
    std::unique_ptr<DataCatalog> catalog;
    Scene scene;
};

// Some values are written in another form than the field's own: 4.0 is taken for a whole number
// because it has no fraction, and 2 is taken for a float.
TEST_F(DataFields, EveryKindOfValueIsRead) {
    load(R"({ "name": "A", "components": [ { "type": "TestThing",
        "flag": true, "count": 4.0, "speed": 2, "label": "hello", "size": [0.25, 0.5], "offset": [1, 2],
        "tint": "#ff000080", "mode": "fly", "numbers": [1, 2, 3],
        "rows": [ { "weight": 5 }, {} ] } ] })");
    const TestThing& t = *entity("A").get<TestThing>();
    EXPECT_TRUE(t.flag);
    EXPECT_EQ(t.count, 4);
    EXPECT_FLOAT_EQ(t.speed, 2.0f);
    EXPECT_EQ(t.label, "hello");
    EXPECT_EQ(t.size, (Vec2{0.25f, 0.5f}));
    // Two numbers are enough for a Vec3 field, and z is then 0.
    EXPECT_EQ(t.offset, (Vec3{1, 2, 0}));
    // Each pair of hex digits is divided by 255: ff gives 1, 00 gives 0 and the alpha 80 is 128,
    // so 128/255 or about 0.5.
    EXPECT_EQ(t.tint, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(t.mode, TestThing::Mode::Fly);
    // The list replaces the default, which is {9}, and is not added to it.
    EXPECT_EQ(t.numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].weight, 5);
    EXPECT_EQ(t.rows[1].weight, 1);  // a record's own default
}

TEST_F(DataFields, FieldsLeftOutKeepTheirDefaults) {
    load(R"({ "name": "A", "components": [ { "type": "TestThing", "count": 5 } ] })");
    const TestThing& t = *entity("A").get<TestThing>();
    EXPECT_EQ(t.count, 5);
    EXPECT_EQ(t.label, "default");
    EXPECT_FLOAT_EQ(t.speed, 1.5f);
    EXPECT_EQ(t.tint, Color{});
    EXPECT_EQ(t.numbers, std::vector<int>{9});
    EXPECT_EQ(t.mode, TestThing::Mode::Idle);
    EXPECT_FALSE(t.target);
    EXPECT_TRUE(t.spawn.empty());
    EXPECT_FALSE(t.onClick.bound());
}

TEST_F(DataFields, TwoComponentsOfOneKindKeepTheirOwnFields) {
    load(R"({ "name": "A", "components": [ { "type": "TestOther", "value": 1 }, { "type": "TestOther" },
                                           { "type": "TestOther", "value": 3 } ] })");
    const auto all = entity("A").getAll<TestOther>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->value, 1);
    // The middle component gives no value and so has the class's own 7. A 1 here would mean that
    // its neighbour's data had leaked into it.
    EXPECT_EQ(all[1]->value, 7);
    EXPECT_EQ(all[2]->value, 3);
}

// Short forms fill the missing axes differently. A single rotation turns about z, so 90 becomes
// (0, 0, 90). A single scale goes to all three axes, so 2 becomes (2, 2, 2), but two scale numbers
// leave z at 1, and two position numbers leave z at 0.
TEST_F(DataFields, EntityKeysSetTheEntity) {
    load(R"({ "name": "A", "tag": "block", "position": [1, 2], "rotation": 90, "scale": 2,
              "children": [ { "name": "B", "active": false, "position": [0, 1, 3], "rotation": [0, 180, 45],
                              "scale": [2, 3] } ] })");
    Entity& a = entity("A");
    EXPECT_TRUE(a.hasTag("block"));
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(a.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(a.localEulerAngles(), (Vec3{0, 0, 90}));
    EXPECT_EQ(a.localScale(), (Vec3{2, 2, 2}));
    ASSERT_EQ(a.children().size(), 1u);
    const Entity& b = *a.children()[0];
    EXPECT_EQ(b.name(), "B");
    EXPECT_FALSE(b.activeSelf());
    EXPECT_EQ(b.localPosition(), (Vec3{0, 1, 3}));
    EXPECT_EQ(b.localEulerAngles(), (Vec3{0, 180, 45}));
    EXPECT_EQ(b.localScale(), (Vec3{2, 3, 1}));
}

// Hooks must see the data, also references to entities made after their own.
TEST_F(DataFields, FieldsAreSetBeforeTheFirstHookRuns) {
    // Later comes after A in the file, so its entity must exist before A's target is filled in,
    // and both must happen before A's first hook.
    load(R"({ "name": "A", "components": [ { "type": "TestThing", "count": 5, "target": "@Later" } ] },
            { "name": "Later" })");
    const TestThing& t = *entity("A").get<TestThing>();
    // These members hold what the component saw at creation. Checking count and target themselves
    // would not show when they were set.
    EXPECT_EQ(t.countAtCreate, 5);
    EXPECT_EQ(t.targetAtCreate, &entity("Later"));
}

}  // namespace
