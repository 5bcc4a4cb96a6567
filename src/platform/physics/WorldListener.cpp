/*
 * Reacts to Box2D's callbacks during a step or a destroy call. A contact's body velocities are
 * stored when it begins, and PreSolve then decides whether a one-way effector lets the contact
 * through. Both records are keyed by contact pointer, so EndContact must erase them before Box2D
 * can reuse that address for another contact.
 */
#include "platform/physics/WorldListener.hpp"

#include "platform/physics/B2Math.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/OneWayEffector.hpp"

namespace engine::detail {

Collider* colliderOf(const b2Fixture& fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

const WorldListener::Approach* WorldListener::approachOf(b2Contact* contact) const {
    auto it = approaching_.find(contact);
    return it == approaching_.end() ? nullptr : &it->second;
}

void WorldListener::BeginContact(b2Contact* contact) {
    approaching_[contact] = {contact->GetFixtureA()->GetBody()->GetLinearVelocity(),
                             contact->GetFixtureB()->GetBody()->GetLinearVelocity()};
}

void WorldListener::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    Collider* a = colliderOf(*contact->GetFixtureA());
    Collider* b = colliderOf(*contact->GetFixtureB());
    if (!a || !b || (!a->usedByEffector() && !b->usedByEffector())) return;
    // Once let through, a contact stays disabled until it ends, even if the normal changes midway.
    // Box2D enables contacts again on each update, so the disabling is repeated here.
    if (passing_.count(contact)) {
        contact->SetEnabled(false);
        return;
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);  // the normal points from A toward B
    // Each collider is asked with the normal pointing away from itself, hence the minus for B. One
    // refusal is enough to let the contact pass.
    const bool kept = (!a->usedByEffector() || keeps(*a, manifold.normal)) &&
                      (!b->usedByEffector() || keeps(*b, -manifold.normal));
    if (kept) return;
    contact->SetEnabled(false);
    passing_.insert(contact);
}

bool WorldListener::keeps(const Collider& surface, b2Vec2 towardOther) {
    const OneWayEffector* effector = surface.entity().get<OneWayEffector>();
    if (!effector || !effector->isActiveAndEnabled()) return true;
    return effector->meetsSurface(fromB2(towardOther));
}

void WorldListener::EndContact(b2Contact* contact) {
    if (!passing_.empty()) passing_.erase(contact);
    if (!approaching_.empty()) approaching_.erase(contact);
}

void WorldListener::SayGoodbye(b2Joint* joint) {
    if (auto* owner = reinterpret_cast<FixedJoint*>(joint->GetUserData().pointer)) owner->jointGone();
}

void WorldListener::SayGoodbye(b2Fixture* fixture) {
    if (Collider* owner = colliderOf(*fixture)) owner->fixtureGone();
}

}  // namespace engine::detail
