// The physics components as scene data writes them: their names, their
// fields and the shared material named in data.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PhysicsFixture.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace physics_test {
namespace {

// Turns JSON text held in memory into a loaded level and reads the live components back through
// their getters. load() makes sure the physics types are registered, builds the catalog, hands the
// scene a pointer to it and loads at once; only then can entity() find something by name. The
// fixture owns the catalog, because the scene gets no more than a bare pointer.
class PhysicsDataTest : public PhysicsFixture {
protected:
    void load(const std::string& entities) {
        // The registry is global and outlives a single test, so finding "Body" there is taken to
        // mean the whole physics set is registered already.
        auto& registry = ComponentRegistry::global();
        if (!registry.find("Body")) registerPhysicsComponents(registry);
        // The text is pasted between the array brackets, so callers pass comma-separated objects
        // without brackets of their own.
        catalog = DataCatalog::fromFiles("data", {{"scenes.json", R"({"scenes": ["Level"]})"},
                                                  {"scenes/Level.json", "{ \"entities\": [" + entities + "] }"}});
        scene.setSource(catalog.get());
        scene.loadSceneNow("Level");
    }
    Entity& entity(const char* name) {
        Entity* e = scene.find(name);
        EXPECT_NE(e, nullptr) << name;
        return *e;
    }

    std::unique_ptr<DataCatalog> catalog;
};

TEST_F(PhysicsDataTest, ScenesDataSetsUpBodiesCollidersJointsAndEffectors) {
    load(R"(
      { "name": "Ledge", "position": [0, 0, 0], "components": [
          { "type": "Body", "kind": "static", "material": "stone", "friction": 0.7 },
          { "type": "BoxCollider", "size": [4, 1] } ] },
      { "name": "Step", "position": [10, 0, 0], "components": [
          { "type": "Body", "kind": "static", "material": "stone", "friction": 0.2 },
          { "type": "BoxCollider", "size": [2, 1], "offset": [0, 1], "sensor": true, "usedByEffector": true },
          { "type": "OneWayEffector", "rotationalOffset": 180 } ] },
      { "name": "Climber", "position": [0, 3, 0], "components": [
          { "type": "Body", "mass": 2, "gravityScale": 0, "linearDrag": 1.5, "fixedRotation": true },
          { "type": "BoxCollider" },
          { "type": "FixedJoint", "connectedBody": "@Ledge:Body", "breakForce": 500, "anchor": [0, -0.5] } ] }
    )");
    Body& ledge = *entity("Ledge").get<Body>();
    Body& step = *entity("Step").get<Body>();
    Body& climber = *entity("Climber").get<Body>();
    EXPECT_EQ(ledge.kind(), Body::Kind::Static);
    // Both bodies name "stone", so the addresses must match. Ledge comes first with 0.7, and the
    // 0.2 that Step gives must not change the shared value.
    EXPECT_EQ(&ledge.material(), &step.material()) << "one material by its name";
    EXPECT_FLOAT_EQ(step.material().friction(), 0.7f) << "made by the first body that names it";
    // Climber names no kind, so this pins the default.
    EXPECT_EQ(climber.kind(), Body::Kind::Dynamic);
    EXPECT_FLOAT_EQ(climber.mass(), 2);
    EXPECT_FLOAT_EQ(climber.linearDrag(), 1.5f);
    EXPECT_TRUE(climber.fixedRotation());

    const BoxCollider& stepBox = *entity("Step").get<BoxCollider>();
    EXPECT_EQ(stepBox.size(), (Vec2{2, 1}));
    EXPECT_EQ(stepBox.offset(), (Vec2{0, 1}));
    EXPECT_TRUE(stepBox.isSensor());
    EXPECT_TRUE(stepBox.usedByEffector());
    EXPECT_FLOAT_EQ(entity("Step").get<OneWayEffector>()->rotationalOffset(), 180);
    // No size in data either: the default box is 1 by 1.
    EXPECT_EQ(entity("Climber").get<BoxCollider>()->size(), (Vec2{1, 1}));

    const FixedJoint& hold = *entity("Climber").get<FixedJoint>();
    // "@Ledge:Body" must resolve to the component itself, hence the pointer comparison.
    EXPECT_EQ(hold.connectedBody(), &ledge);
    EXPECT_FLOAT_EQ(hold.breakForce(), 500);
    EXPECT_EQ(hold.anchor(), (Vec2{0, -0.5f}));
    EXPECT_TRUE(hold.joined());
}

}  // namespace
}  // namespace physics_test
