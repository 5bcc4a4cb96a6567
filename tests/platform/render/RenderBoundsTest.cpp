// Rendered bounds: the world box around what a renderer draws, which the
// game uses to place rubble, coins and tiles.
#include <gtest/gtest.h>

#include "platform/render/ParticleEffect.hpp"
#include "platform/render/RenderedBounds.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;

namespace {

// Compares the axis-aligned world box of a renderer, or of an entity with its children, with one
// worked out by hand. Tests place, scale or turn an entity first and then ask for its bounds.
// Extents are half sizes, so a 1 by 1 shape gives 0.5, and they are 0 in depth because the shapes
// are flat. The small tolerance absorbs the rounding that rotation brings.
void expectBox(const Bounds& b, Vec3 centre, Vec3 extents) {
    EXPECT_NEAR(b.center.x, centre.x, 1e-4f);
    EXPECT_NEAR(b.center.y, centre.y, 1e-4f);
    EXPECT_NEAR(b.center.z, centre.z, 1e-4f);
    EXPECT_NEAR(b.extents.x, extents.x, 1e-4f);
    EXPECT_NEAR(b.extents.y, extents.y, 1e-4f);
    EXPECT_NEAR(b.extents.z, extents.z, 1e-4f);
}

class RenderBounds : public ::testing::Test {
protected:
    Scene scene;
};

TEST_F(RenderBounds, ScaledAndTurnedRect) {
    struct Case {
        const char* what;
        float rotation;
        Vec3 extents;
    };
    // Size 2 by 1 under scale 2 by 0.5 is 4 by 0.5, so the half sizes are 2 and 0.25, and a
    // quarter turn swaps them.
    const Case cases[] = {
        {"upright", 0, {2, 0.25f, 0}},
        {"quarter turn", 90, {0.25f, 2, 0}},
        {"eighth turn", 45, {1.59099f, 1.59099f, 0}},  // (2 + 0.25) / sqrt(2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entity& e = scene.createEntity("Block");
        e.setPosition({1, 2, 0.5f});
        e.setLocalScale({2, 0.5f, 1});
        e.setLocalEulerAngles({0, 0, c.rotation});
        auto& r = e.add<ShapeRenderer>();
        r.size = {2, 1};
        expectBox(r.renderedBounds(), {1, 2, 0.5f}, c.extents);
    }
}

TEST_F(RenderBounds, OffsetsTurnWithTheEntity) {
    Entity& e = scene.createEntity("Block");
    e.setLocalEulerAngles({0, 0, 90});
    auto& r = e.add<ShapeRenderer>();
    r.size = {1, 1};
    // Turned by 90 degrees, an offset of 2 to the right becomes 2 upwards.
    r.offset = {2, 0};
    expectBox(r.renderedBounds(), {0, 2, 0}, {0.5f, 0.5f, 0});
}

// A square turned by 37 degrees would need half sizes of about 0.7; a circle stays at 0.5.
TEST_F(RenderBounds, ATurnedCircleKeepsItsBox) {
    Entity& e = scene.createEntity("Coin");
    e.setLocalEulerAngles({0, 0, 37});
    auto& r = e.add<ShapeRenderer>();
    r.shape = ShapeRenderer::Shape::circle;
    r.size = {1, 1};
    expectBox(r.renderedBounds(), {0, 0, 0}, {0.5f, 0.5f, 0});
}

TEST_F(RenderBounds, EntityBoundsUnionItsChildrensRenderers) {
    Entity& block = scene.createEntity("Block");
    block.setPosition({10, 0, 0});
    block.add<ShapeRenderer>().size = {1, 1};
    Entity& child = scene.createEntity("Cracks", &block);
    child.setLocalPosition({1, 1, 0});
    child.add<SpriteRenderer>().size = {1, 1};
    // This one has its renderer disabled, the next is inactive as a whole. They sit 50 units out
    // on opposite sides, so counting either would stretch the box plainly.
    Entity& hidden = scene.createEntity("Hidden", &block);
    hidden.setLocalPosition({50, 0, 0});
    hidden.add<ShapeRenderer>().setEnabled(false);
    Entity& inactive = scene.createEntity("Inactive", &block);
    inactive.setLocalPosition({-50, 0, 0});
    inactive.add<ShapeRenderer>();
    inactive.setActive(false);

    // The block spans 9.5 to 10.5 in x and the child 10.5 to 11.5; in y they span -0.5 to 0.5 and
    // 0.5 to 1.5. Together that is 2 by 2 around (10.5, 0.5).
    expectBox(renderedBoundsOf(block), {10.5f, 0.5f, 0}, {1, 1, 0});
}

TEST_F(RenderBounds, NothingDrawnGivesAnEmptyBoxAtTheEntity) {
    Entity& e = scene.createEntity("Empty");
    e.setPosition({3, 4, 0});
    // The empty box sits at the entity, not at the world origin.
    expectBox(renderedBoundsOf(e), {3, 4, 0}, {0, 0, 0});
}

TEST_F(RenderBounds, ParticlesBoundWhereTheyAre) {
    Entity& e = scene.createEntity("Sparks");
    e.setPosition({0, 5, 0});
    auto& fx = e.add<ParticleEffect>();
    // Without speed the three particles stay on one spot, so their union is the box of a single
    // one.
    fx.speed = {0, 0};
    fx.startSize = {1, 1};
    fx.emit(3);
    expectBox(fx.renderedBounds(), {0, 5, 0}, {0.5f, 0.5f, 0});
}

}  // namespace
