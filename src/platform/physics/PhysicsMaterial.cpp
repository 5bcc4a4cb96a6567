#include "platform/physics/PhysicsMaterial.hpp"

#include <algorithm>

#include "platform/physics/Body.hpp"

namespace engine {

PhysicsMaterial::PhysicsMaterial(std::string name, float friction) : name_(std::move(name)), friction_(friction) {}

void PhysicsMaterial::setFriction(float friction) {
    // The character sets its friction every step: an unchanged value must cost nothing.
    if (friction == friction_) return;
    friction_ = friction;
    for (Body* body : users_) body->applyFriction();
}

void PhysicsMaterial::addUser(Body& body) {
    if (std::find(users_.begin(), users_.end(), &body) == users_.end()) users_.push_back(&body);
}

void PhysicsMaterial::removeUser(Body& body) { std::erase(users_, &body); }

}  // namespace engine
