#pragma once
// The two-dimensional physics of a scene, on Box2D.
//
// One fixed step, as the frame runs it (after the physics-step hooks):
//   1. b2World::Step (8 velocity and 3 position iterations);
//   2. the pose of every moving body is written back to its entity, so that
//      the hooks below read where things are now;
//   3. contact and overlap hooks: every begin, then every stay, then every end;
//   4. joint-break checks.
// Moves of entities by game code reach their bodies at once, not at the step.
//
// Components find the world through their Scene (Scene::physics()), so the
// Game sets it as one of the scene's services.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/physics/PhysicsMaterial.hpp"

namespace engine {

class Collider;
class Scene;

namespace detail {
class WorldCore;
}

struct PhysicsStats {
    size_t bodies = 0;        // every body in the simulation, static ones too
    size_t movingBodies = 0;  // dynamic and kinematic ones
    size_t awakeBodies = 0;
    size_t touchingPairs = 0;
    uint64_t steps = 0;
};

class PhysicsWorld {
public:
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // One step of `dt` seconds, with its hooks. A step of 0 does nothing.
    void step(float dt);

    // Every collider whose shape overlaps the circle (sensors too unless told
    // otherwise), in no particular order. Colliders of destroyed entities are left out.
    std::vector<Collider*> overlapCircle(Vec2 centre, float radius, bool includeSensors = true) const;

    // The material of that name, made with `friction` if no body holds it now.
    std::shared_ptr<PhysicsMaterial> sharedMaterial(std::string_view name,
                                                    float friction = PhysicsMaterial::kDefaultFriction);

    PhysicsStats stats() const;

    // For the physics components.
    const std::shared_ptr<detail::WorldCore>& core() const { return core_; }

private:
    std::shared_ptr<detail::WorldCore> core_;
};

}  // namespace engine
