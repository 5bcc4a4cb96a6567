#pragma once
// Private to the physics layer: the simulation behind PhysicsWorld.
//
// Every physics component holds a shared handle to it, so the Box2D world
// lives until the last body, collider and joint is gone, whichever of the
// scene and the PhysicsWorld goes first.
//
// It is the transform listener of every entity that carries a body or a
// collider: game code that moves an entity moves its body at once, so a query
// right after the move sees the body where the entity is.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/ContactTracker.hpp"
#include "platform/physics/PhysicsMaterial.hpp"
#include "platform/physics/WorldListener.hpp"
#include "platform/scene/Entity.hpp"

namespace engine {

class Body;
class FixedJoint;
class Scene;

namespace detail {

class WorldCore final : public TransformListener {
public:
    // Box2D's recommended iterations; enough for a pile of boxes at 50 Hz.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit WorldCore(Scene& scene);
    ~WorldCore() override;
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;

    Scene& scene() const { return scene_; }
    b2World& world() { return world_; }
    ContactTracker& contacts() { return contacts_; }
    uint64_t steps() const { return steps_; }
    uint64_t nextSerial() { return ++serials_; }

    void step(float dt);
    void transformChanged(Entity& entity, bool scaleChanged) override;

    // Dynamic and kinematic bodies in the simulation: the ones written back.
    void addMoving(Body& body);
    void removeMoving(Body& body);
    size_t movingCount() const { return moving_.size(); }
    size_t awakeCount() const;
    void addJoint(FixedJoint& joint);
    void removeJoint(FixedJoint& joint);

    // The static body that world-anchored joints hold on to.
    b2Body& anchorBody();
    size_t bodyCount() const;
    std::shared_ptr<PhysicsMaterial> sharedMaterial(std::string_view name, float frictionIfNew);

private:
    void findNewPairs();
    void writeBackPoses();
    void checkJointBreaks(float dt);

    Scene& scene_;
    WorldListener listener_;  // before world_: Box2D keeps a pointer to it
    b2World world_;
    ContactTracker contacts_;
    std::vector<Body*> moving_;
    std::vector<FixedJoint*> joints_;
    // A named material lives while a body (or a caller) holds it: the next
    // scene's data makes it afresh.
    std::unordered_map<std::string, std::weak_ptr<PhysicsMaterial>> materials_;
    b2Body* anchor_ = nullptr;
    uint64_t steps_ = 0;
    uint64_t serials_ = 0;
};

// The simulation of the scene's PhysicsWorld.
std::shared_ptr<WorldCore> coreOf(Scene& scene);

}  // namespace detail
}  // namespace engine
