#pragma once
// Holds this entity's Body fixed to another body (or, with none, to the world
// where it is now): a weld joint, created when the component is enabled and
// removed when it is disabled or destroyed.
//
// After each step the joint's reaction force is compared with `breakForce`:
// above it the joint breaks. A broken joint is removed, `broken()` turns true
// and the component disables itself; enabling it again makes a fresh joint.
// When the connected body goes away (its entity destroyed) the joint goes
// with it and `joined()` turns false, without counting as broken.
//
// To hold on to something now and then, keep one FixedJoint disabled and
// enable it with the body to hold: `setConnectedBody(&b); setEnabled(true);`.
//
// Scene data: "connectedBody" (a Body reference, may be left out),
// "breakForce" (default: never breaks), "anchor" (a point in the entity's
// local space, default its origin).
#include <limits>
#include <memory>

#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class b2Joint;

namespace engine {

class Body;

namespace detail {
class WorldCore;
class WorldListener;
}  // namespace detail

class FixedJoint : public Component {
public:
    FixedJoint() = default;
    ~FixedJoint() override;
    static void fields(Fields<FixedJoint>& f);

    Body* connectedBody() const { return connected_.get(); }
    // Re-makes the joint at the bodies' present poses when it is joined.
    void setConnectedBody(Body* body);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float force) { breakForce_ = force; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);

    // A joint holds the bodies together now.
    bool joined() const { return joint_ != nullptr; }
    // The joint broke; cleared when the component is enabled again.
    bool broken() const { return broken_; }
    // The force the joint exerted in the last step.
    Vec2 reactionForce() const { return reaction_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Body;
    friend class detail::WorldCore;
    friend class detail::WorldListener;

    void createJoint();
    void destroyJoint();
    void jointGone();
    // Measures the reaction force; true when it is above the break force.
    bool overstrained(float stepLength);
    void breakJoint();

    Ref<Body> connected_;
    float breakForce_ = std::numeric_limits<float>::infinity();
    Vec2 anchor_;

    std::shared_ptr<detail::WorldCore> core_;
    b2Joint* joint_ = nullptr;
    Vec2 reaction_;
    bool broken_ = false;
};

}  // namespace engine
