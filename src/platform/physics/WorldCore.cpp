#include "platform/physics/WorldCore.hpp"

#include <cstdlib>

#include "platform/services/Log.hpp"

#include <algorithm>
#include <vector>

#include "platform/physics/B2Math.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Scene.hpp"

namespace engine::detail {

WorldCore::WorldCore(Scene& scene)
    : scene_(scene), world_(toB2(PhysicsWorld::kDefaultGravity)), contacts_(scene, listener_) {
    world_.SetContactListener(&listener_);
    world_.SetDestructionListener(&listener_);
}

WorldCore::~WorldCore() = default;

void WorldCore::step(float dt) {
    if (!(dt > 0)) return;
    findNewPairs();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    ++steps_;
    writeBackPoses();
    contacts_.afterStep(world_, steps_);
    listener_.forgetApproaches();
    checkJointBreaks(dt);
}

// Box2D finds the pairs of proxies that moved outside a step only at the end
// of the next one, so a body switched between static and dynamic would lose
// its contacts for a step (an end and a begin for a pair that never parted).
// Looking for them now lets the coming step collide them.
void WorldCore::findNewPairs() {
    const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
}

void WorldCore::writeBackPoses() {
    for (Body* body : moving_) body->writeBackPose();
}

void WorldCore::checkJointBreaks(float dt) {
    // Breaking disables the component, which takes it off the list: collect first.
    std::vector<FixedJoint*> breaking;
    for (FixedJoint* joint : joints_)
        if (joint->overstrained(dt)) breaking.push_back(joint);
    for (FixedJoint* joint : breaking) joint->breakJoint();
}

void WorldCore::transformChanged(Entity& entity, bool /*scaleChanged*/) {
    // Colliders compare their placement with what they were built from, so a
    // move that changes nothing for them costs no rebuild.
    for (const auto& component : entity.components()) {
        if (!component->alive()) continue;
        if (auto* body = dynamic_cast<Body*>(component.get())) body->followEntity();
        else if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->followEntity();
    }
}

void WorldCore::addMoving(Body& body) {
    if (body.movingIndex_ != SIZE_MAX) return;
    body.movingIndex_ = moving_.size();
    moving_.push_back(&body);
}

void WorldCore::removeMoving(Body& body) {
    const size_t i = body.movingIndex_;
    if (i == SIZE_MAX) return;
    moving_[i] = moving_.back();
    moving_[i]->movingIndex_ = i;
    moving_.pop_back();
    body.movingIndex_ = SIZE_MAX;
}

size_t WorldCore::awakeCount() const {
    return static_cast<size_t>(std::count_if(moving_.begin(), moving_.end(), [](const Body* b) { return !b->isSleeping(); }));
}

void WorldCore::addJoint(FixedJoint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void WorldCore::removeJoint(FixedJoint& joint) { std::erase(joints_, &joint); }

b2Body& WorldCore::anchorBody() {
    if (!anchor_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        anchor_ = world_.CreateBody(&def);
    }
    return *anchor_;
}

size_t WorldCore::bodyCount() const {
    return static_cast<size_t>(world_.GetBodyCount()) - (anchor_ ? 1 : 0);
}

std::shared_ptr<PhysicsMaterial> WorldCore::sharedMaterial(std::string_view name, float frictionIfNew) {
    std::weak_ptr<PhysicsMaterial>& slot = materials_[std::string(name)];
    std::shared_ptr<PhysicsMaterial> material = slot.lock();
    if (!material) {
        material = std::make_shared<PhysicsMaterial>(std::string(name), frictionIfNew);
        slot = material;
    }
    return material;
}

std::shared_ptr<WorldCore> coreOf(Scene& scene) {
    // Bodies live in a Game's scene; a bare Scene has no simulation to join.
    if (!scene.physicsIfAny()) {
        log::error("A physics component was created in a scene without a physics world");
        std::abort();
    }
    return scene.physics().core();
}

}  // namespace engine::detail
