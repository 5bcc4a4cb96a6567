/*
 * Welds the entity's body to another body or to the world's anchor body, with a non-null joint_ as
 * the sign that a weld exists. Enabling creates it, disabling or destroying removes it, and
 * changing a live joint's target or anchor remakes it. While welded, the component sits on
 * WorldCore's list, which measures its force after each step and breaks it on overload.
 */
#include "platform/physics/FixedJoint.hpp"

#include <utility>

#include "platform/physics/B2Math.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/WorldCore.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/services/Log.hpp"

namespace engine {

void FixedJoint::fields(Fields<FixedJoint>& f) {
    f.field("connectedBody", &FixedJoint::connected_);
    f.field("breakForce", &FixedJoint::breakForce_);
    f.field("anchor", &FixedJoint::anchor_);
}

FixedJoint::~FixedJoint() { destroyJoint(); }

void FixedJoint::onEnable() {
    broken_ = false;
    createJoint();
}

void FixedJoint::onDisable() { destroyJoint(); }

void FixedJoint::onDestroy() { destroyJoint(); }

void FixedJoint::setConnectedBody(Body* body) {
    const bool wasJoined = joined();
    destroyJoint();
    connected_ = body;
    // Also retries for an enabled component whose joint went away with its former partner.
    if (wasJoined || isActiveAndEnabled()) createJoint();
}

void FixedJoint::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    if (!joined()) return;
    destroyJoint();
    createJoint();
}

// Holds the two bodies in the poses they have now.
void FixedJoint::createJoint() {
    if (joint_) return;
    if (!core_) core_ = detail::coreOf(scene());
    Body* own = entity().get<Body>();
    if (!own) {
        log::warn("FixedJoint on \"{}\": the entity has no Body to hold", entity().name());
        return;
    }
    if (!own->b2body_) return;  // the Body makes the joint when it comes up
    Body* other = connected_.get();
    b2Body* held = other && other->b2body_ ? other->b2body_ : &core_->anchorBody();
    if (held == own->b2body_) {
        log::warn("FixedJoint on \"{}\": connected to its own body", entity().name());
        return;
    }
    b2WeldJointDef def;
    def.Initialize(own->b2body_, held, detail::toB2(entity().transformPoint({anchor_, 0}).xy()));
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = core_->world().CreateJoint(&def);
    reaction_ = {};
    // overstrained() uses joint_ unchecked, so a component may be listed only while joint_ is set.
    core_->addJoint(*this);
}

void FixedJoint::destroyJoint() {
    if (!joint_) return;
    core_->removeJoint(*this);
    core_->world().DestroyJoint(std::exchange(joint_, nullptr));
}

// Box2D removed the joint together with one of its bodies.
void FixedJoint::jointGone() {
    joint_ = nullptr;
    if (core_) core_->removeJoint(*this);
}

bool FixedJoint::overstrained(float stepLength) {
    // Box2D scales the last step's impulse by the inverse step: an impulse of 2 over 0.02 s reads
    // as 2 * 50 = 100, which breaks a limit of 90 but not one of 110.
    reaction_ = detail::fromB2(joint_->GetReactionForce(1.0f / stepLength));
    return reaction_.length() > breakForce_;
}

void FixedJoint::breakJoint() {
    // The joint goes first, so disabling finds nothing left to remove.
    destroyJoint();
    broken_ = true;
    setEnabled(false);
}

}  // namespace engine
