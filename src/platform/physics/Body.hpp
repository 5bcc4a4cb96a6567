#pragma once
// A rigid body: the entity it sits on moves with the simulation.
//
// The body's pose is the entity's world position and z rotation. Moving or
// turning the entity from game code moves the body at once (also a static
// one); after each step the simulation writes the pose of every moving body
// back to its entity.
//
// Colliders on this entity and on descendants that have no Body of their own
// ride this body. A body on an inactive entity, or a disabled Body, leaves the
// simulation (its colliders with it) and comes back, with its velocity, when
// it is enabled again.
//
// Scene data: "kind" ("dynamic", "kinematic", "static"), "mass",
// "gravityScale", "linearDrag", "angularDrag", "fixedRotation", "friction",
// "material" (the name of a shared friction material; see PhysicsMaterial).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/physics/PhysicsMaterial.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class b2Body;

namespace engine {

class Collider;
class FixedJoint;

namespace detail {
class WorldCore;
class WorldListener;
}  // namespace detail

class Body : public Component {
public:
    enum class Kind { Dynamic, Kinematic, Static };

    Body() = default;
    ~Body() override;
    static void fields(Fields<Body>& f);

    Kind kind() const { return kind_; }
    // Keeps the body's colliders and contacts; a static body stops at once.
    void setKind(Kind kind);
    bool isDynamic() const { return kind_ == Kind::Dynamic; }
    bool isStatic() const { return kind_ == Kind::Static; }

    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Linear drag c slows the velocity by the factor 1 / (1 + step * c) each step.
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Frozen rotation: the body never turns.
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);

    // The friction material of this body's colliders (shared when data named one).
    PhysicsMaterial& material();
    void setMaterial(std::shared_ptr<PhysicsMaterial> material);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    // A force acting through the whole of the next step (velocity change =
    // force * step / mass); forces are cleared after each step.
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    // Read through the entity.
    Vec2 position() const;
    float rotation() const;  // degrees

    // For drawing only: the pose `stepFraction` (0..1) of the way from before
    // the last step to now, so that 50 steps a second look smooth at any frame
    // rate. A body that did not move in the last step, or was moved by game
    // code since, is drawn where it is.
    struct Pose {
        Vec2 position;
        float rotation = 0;  // degrees
    };
    Pose poseBetweenSteps(float stepFraction) const;

    // The body takes part in the simulation now (active, enabled, created).
    bool inSimulation() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Collider;
    friend class FixedJoint;
    friend class PhysicsMaterial;
    friend class detail::WorldCore;
    friend class detail::WorldListener;

    bool moves() const { return kind_ != Kind::Static; }
    void enterSimulation();
    void leaveSimulation();
    void createB2Body();
    void destroyB2Body();
    void adoptColliders();
    void applyMass();
    void applyFriction();
    void followEntity();
    void writeBackPose();
    void updateMovingList();

    Kind kind_ = Kind::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
    float friction_ = PhysicsMaterial::kDefaultFriction;
    std::string materialName_;

    std::shared_ptr<detail::WorldCore> core_;
    std::shared_ptr<PhysicsMaterial> material_;
    b2Body* b2body_ = nullptr;
    std::vector<Collider*> colliders_;  // the colliders whose fixtures are on this body
    Vec2 pendingVelocity_;              // set before the body exists
    size_t movingIndex_ = SIZE_MAX;     // place in the world's list of moving bodies
    bool wasAwake_ = false;             // awake at the last write-back
    Pose beforeStep_;                   // the pose before the last write-back
    uint64_t movedAtStep_ = 0;          // the step of that write-back
};

}  // namespace engine
