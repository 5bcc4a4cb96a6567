/*
 * Turns the sensor's overlaps into block strikes. Each tick compares the sensor's height with the
 * last one to set isFalling; the overlap handlers filter the contact through strikable() and then
 * use that direction to decide on BlockHit().
 */
#include "player/PlayerDestroyBlockTrigger.hpp"

#include "platform/scene/Entity.hpp"
#include "player/PlayerController.hpp"
#include "world/block.hpp"

void PlayerDestroyBlockTrigger::onStart() {
    player = entity().getInParent<PlayerController>();
    // Compared with the first frame's height, a sensor that has not moved is not falling.
    previousHeight = entity().position().y;
}

void PlayerDestroyBlockTrigger::onTick(float) {
    const float y = entity().position().y;
    isFalling = (y - previousHeight) < 0;
    previousHeight = y;
}

block* PlayerDestroyBlockTrigger::strikable(const engine::Overlap& overlap) const {
    const PlayerController* p = player.get();
    engine::Entity* other = overlap.other;
    if (!p || !other || !(other->hasTag("block") || other->hasTag("spring"))) return nullptr;
    if (p->ghostActive || p->disableBlockBreak) return nullptr;
    block* b = other->get<block>();
    return b && b->alive() ? b : nullptr;
}

// Reads player unchecked, so callers must first get a block from strikable(), which returns null
// without a player.
bool PlayerDestroyBlockTrigger::rising() const { return !player->grounded && !isFalling; }

void PlayerDestroyBlockTrigger::onOverlapEnter(const engine::Overlap& overlap) {
    block* b = strikable(overlap);
    if (b && (rising() || b->isFragile)) b->BlockHit();
}

void PlayerDestroyBlockTrigger::onOverlapStay(const engine::Overlap& overlap) {
    block* b = strikable(overlap);
    if (!b) return;
    // A block with blockHealth 3 met while rising is struck on entry, but afterwards only while
    // jumpInputTrigger is set.
    const bool weakAndTouched = (rising() || b->isFragile) && b->blockHealth <= 1;
    if (weakAndTouched || player->jumpInputTrigger) b->BlockHit();
}
