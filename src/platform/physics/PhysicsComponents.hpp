#pragma once
// Everything game code needs of the physics layer, and the registration of
// its components under their scene-data names.
#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/OneWayEffector.hpp"
#include "platform/physics/PhysicsMaterial.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace engine {

class ComponentRegistry;

// Registers "Body", "BoxCollider", "FixedJoint" and "OneWayEffector".
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
