/*
 * Keeps a flag from the overlap callbacks that tells whether a breaking sensor touches this cone,
 * and lets Hit trigger the animation only while it is set.
 */
#include "player/HitCone.hpp"

#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "player/PlayerDestroyBlockTrigger.hpp"

void HitCone::fields(engine::Fields<HitCone>& f) { f.op("Hit", &HitCone::Hit); }

bool HitCone::isBreakingSensor(const engine::Overlap& overlap) {
    return overlap.other && overlap.other->get<PlayerDestroyBlockTrigger>();
}

void HitCone::onOverlapEnter(const engine::Overlap& overlap) {
    if (isBreakingSensor(overlap)) touchingPlayer = true;
}

// Sets the flag again on each stay, so if one of two sensors leaves, the other restores it.
void HitCone::onOverlapStay(const engine::Overlap& overlap) {
    if (isBreakingSensor(overlap)) touchingPlayer = true;
}

void HitCone::onOverlapExit(const engine::Overlap& overlap) {
    if (isBreakingSensor(overlap)) touchingPlayer = false;
}

void HitCone::Hit() {
    if (!touchingPlayer) return;
    if (engine::Animator* anim = entity().getInChildren<engine::Animator>()) anim->setTrigger("hit");
}
