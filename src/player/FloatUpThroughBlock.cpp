/*
 * Pushes the character's body upward at most once per physics step: the step clears a flag, and
 * the first overlap that qualifies adds the force and sets it.
 */
#include "player/FloatUpThroughBlock.hpp"

#include <cmath>

#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Entity.hpp"

namespace {
constexpr float kLiftForce = 50;
constexpr float kRestingSpeed = 0.05f;
}  // namespace

void FloatUpThroughBlock::onPhysicsStep(float) { liftedThisStep_ = false; }

void FloatUpThroughBlock::onOverlapStay(const engine::Overlap& overlap) {
    if (liftedThisStep_ || !overlap.other || !overlap.other->hasTag("block") || !overlap.otherCollider) return;
    const engine::Body* blockBody = overlap.otherCollider->attachedBody();
    // A block falling at 3 units per second gives no lift; one drifting at 0.02 counts as resting.
    if (!blockBody || std::fabs(blockBody->velocity().y) > kRestingSpeed) return;
    engine::Entity* above = entity().parent();
    engine::Body* character = above ? above->getInParent<engine::Body>() : nullptr;
    if (!character) return;
    character->addForce({0, kLiftForce});
    liftedThisStep_ = true;
}
