/*
 * Forwards the public physics calls to a shared WorldCore, converting between engine and Box2D
 * vectors on the way. The circle query is the one piece of work done here: Box2D proposes fixtures
 * by bounding box, and a callback filters them and collects their colliders.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include "platform/physics/B2Math.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/WorldCore.hpp"
#include "platform/physics/WorldListener.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {

namespace {

// The broad phase finds candidates by bounding box; the exact test keeps the
// ones whose shapes really overlap the circle.
class CircleQuery final : public b2QueryCallback {
public:
    CircleQuery(Vec2 centre, float radius, bool includeSensors) : includeSensors_(includeSensors) {
        circle_.m_p = detail::toB2(centre);
        circle_.m_radius = radius;
        // The centre is already in world coordinates, so the circle needs no transform of its own.
        circleAt_.SetIdentity();
    }

    bool ReportFixture(b2Fixture* fixture) override {
        // Returning true means "keep searching"; false would end the whole query at this fixture.
        if (fixture->IsSensor() && !includeSensors_) return true;
        Collider* collider = detail::colliderOf(*fixture);
        if (!collider || !collider->alive()) return true;
        if (b2TestOverlap(&circle_, 0, fixture->GetShape(), 0, circleAt_, fixture->GetBody()->GetTransform()))
            found.push_back(collider);
        return true;
    }

    std::vector<Collider*> found;

private:
    b2CircleShape circle_;
    b2Transform circleAt_;
    bool includeSensors_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : core_(std::make_shared<detail::WorldCore>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const { return detail::fromB2(core_->world().GetGravity()); }

void PhysicsWorld::setGravity(Vec2 gravity) { core_->world().SetGravity(detail::toB2(gravity)); }

void PhysicsWorld::step(float dt) { core_->step(dt); }

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 centre, float radius, bool includeSensors) const {
    // Written as a negation so that NaN is turned away along with negative radii.
    if (!(radius >= 0)) return {};
    CircleQuery query(centre, radius, includeSensors);
    b2AABB box;
    // Centre (2, 3) with radius 1 gives the box (1, 2) to (3, 4). A small shape near (2.9, 3.9)
    // lies in that box but about 1.27 from the centre, so the exact test drops it.
    box.lowerBound = detail::toB2(centre - Vec2{radius, radius});
    box.upperBound = detail::toB2(centre + Vec2{radius, radius});
    core_->world().QueryAABB(&query, box);
    // A member of a local object is not moved implicitly; without std::move the list would be
    // copied.
    return std::move(query.found);
}

std::shared_ptr<PhysicsMaterial> PhysicsWorld::sharedMaterial(std::string_view name, float friction) {
    return core_->sharedMaterial(name, friction);
}

PhysicsStats PhysicsWorld::stats() const {
    PhysicsStats s;
    // The count leaves out the internal anchor body that world-held joints use.
    s.bodies = core_->bodyCount();
    s.movingBodies = core_->movingCount();
    s.awakeBodies = core_->awakeCount();
    s.touchingPairs = core_->contacts().touchingPairs();
    s.steps = core_->steps();
    return s;
}

}  // namespace engine
