// The overlap-circle query: exact shapes, not bounding boxes; sensors on
// request; nothing that has left the simulation.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

class PhysicsQueryTest : public PhysicsFixture {};

TEST_F(PhysicsQueryTest, FindsTheBoxesTheCircleTouches) {
    Entity& crate = wall("Crate", {0, 0}, {1, 1});
    struct Case {
        Vec2 centre;
        float radius;
        bool found;
    };
    const Case cases[] = {
        {{0, 0}, 0.1f, true},     // inside
        {{0.9f, 0}, 0.5f, true},  // over the right edge
        {{0.9f, 0.9f}, 0.5f, false},  // the bounding boxes overlap, the corner is out of reach
        {{0.8f, 0.8f}, 0.5f, true},   // the corner is within reach
        {{2, 0}, 0.5f, false},
        {{0, 0}, 0, true},  // a point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "circle at (" << c.centre.x << ", " << c.centre.y << ") r " << c.radius);
        auto found = physics.overlapCircle(c.centre, c.radius);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(&found[0]->entity(), &crate);
        }
    }
}

TEST_F(PhysicsQueryTest, SensorsAreFoundUnlessLeftOut) {
    Entity& zone = wall("Zone", {0, 0}, {1, 1});
    zone.get<BoxCollider>()->setSensor(true);
    EXPECT_EQ(physics.overlapCircle({0, 0}, 0.2f).size(), 1u);
    EXPECT_TRUE(physics.overlapCircle({0, 0}, 0.2f, false).empty());
}

TEST_F(PhysicsQueryTest, EveryColliderOfABodyIsFoundOnce) {
    Entity& crate = box("Crate", {0, 0}, Body::Kind::Static);
    crate.add<BoxCollider>().setSensor(true);
    Entity& child = scene.createEntity("Child", &crate);
    child.add<BoxCollider>().setSize({0.5f, 0.5f});
    auto found = physics.overlapCircle({0, 0}, 0.1f);
    EXPECT_EQ(found.size(), 3u);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(std::unique(found.begin(), found.end()), found.end());
}

TEST_F(PhysicsQueryTest, CollidersOfDestroyedOrInactiveEntitiesAreNotFound) {
    Entity& gone = wall("Gone", {0, 0}, {1, 1});
    Entity& hidden = wall("Hidden", {0, 0}, {1, 1});
    Entity& kept = wall("Kept", {0, 0}, {1, 1});
    scene.destroy(gone);  // still in memory until the end of the frame
    hidden.setActive(false);
    auto found = physics.overlapCircle({0, 0}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->entity(), &kept);
}

}  // namespace
}  // namespace physics_test
