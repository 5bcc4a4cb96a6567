#pragma once
// Private to the physics layer: what Box2D tells us from inside a step or a
// destroy call. Nothing here runs game code; contact hooks come later, from
// the ContactTracker.
//
// PreSolve applies the one-way effectors. BeginContact keeps the bodies'
// velocities at the moment of impact, before the solver has stopped them. The
// destruction callbacks clear our handles to fixtures and joints that Box2D
// removes together with a body.
#include <unordered_map>
#include <unordered_set>

#include <box2d/box2d.h>

namespace engine {

class Collider;

namespace detail {

class WorldListener final : public b2ContactListener, public b2DestructionListener {
public:
    struct Approach {
        b2Vec2 velocityA, velocityB;  // of the bodies of fixture A and fixture B
    };
    // The velocities at impact of a contact that began in the last step.
    const Approach* approachOf(b2Contact* contact) const;
    void forgetApproaches() { approaching_.clear(); }

    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    static bool keeps(const Collider& surface, b2Vec2 towardOther);
    // Contacts the effectors let through, until they stop touching.
    std::unordered_set<b2Contact*> passing_;
    std::unordered_map<b2Contact*, Approach> approaching_;
};

Collider* colliderOf(const b2Fixture& fixture);

}  // namespace detail
}  // namespace engine
