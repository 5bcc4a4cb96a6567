/*
 * Feeds the controller's contact flags from physics overlaps. One class serves both sensors, and
 * checkType picks the branch: the ground check writes grounded and willSlip and informs lava
 * blocks, while the wall check writes touchingWall and wallSlideBlock. Stay events set the flags
 * on each step and exit events clear them.
 */
#include "player/PlayerTouchCheck.hpp"

#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "player/PlayerController.hpp"
#include "world/LavaBlock.hpp"
#include "world/block.hpp"

namespace {

bool counts(const engine::Overlap& o) { return o.other && (o.other->hasTag("block") || o.other->hasTag("BlockEdge")); }

// The touched collider may sit on a child of the lava block.
LavaBlock* lavaBlockOf(const engine::Entity& other) { return other.getInParent<LavaBlock>(); }

}  // namespace

void PlayerTouchCheck::fields(engine::Fields<PlayerTouchCheck>& f) {
    f.field("checkType", &PlayerTouchCheck::checkType, {{"groundCheck", 0}, {"wallCheck", 1}});
}

void PlayerTouchCheck::onStart() { player = entity().getInParent<PlayerController>(); }

void PlayerTouchCheck::onOverlapEnter(const engine::Overlap& overlap) {
    // The wall check stops here, so brushing lava sideways triggers nothing through this sensor.
    if (!player || !counts(overlap) || checkType != CheckType::groundCheck) return;
    if (LavaBlock* lava = lavaBlockOf(*overlap.other)) lava->TriggerLavaBlockEnter();
}

void PlayerTouchCheck::onOverlapStay(const engine::Overlap& overlap) {
    if (!player || !counts(overlap)) return;
    if (checkType == CheckType::wallCheck) wallStay(*overlap.other);
    else groundStay(*overlap.other);
}

void PlayerTouchCheck::wallStay(engine::Entity& other) {
    const block* wall = other.get<block>();
    if (!wall || !wall->canWallJump || player->ghostActive) return;
    player->touchingWall = true;
    player->wallSlideBlock = &other;
}

// A ghost rising through blocks is not standing on them.
void PlayerTouchCheck::groundStay(engine::Entity& other) {
    PlayerController& p = *player;
    const engine::Body* body = p.rb.get();
    // A ghost moving up at 0.1 or slower still counts as standing, as does one without a body.
    if (p.ghostActive && body && body->velocity().y > 0.1f) return;
    p.grounded = true;
    const block* ground = other.get<block>();
    // Only ever sets the flag; leaving a slippery block is what clears it here.
    if (ground && ground->isSlippery && !p.shielded && !p.ghostActive) p.willSlip = true;
    if (LavaBlock* lava = lavaBlockOf(other)) lava->TriggerLavaBlockStay();
}

// Leaving any one block clears the contact, even while another is still
// touched; the next overlap step sets it again.
void PlayerTouchCheck::onOverlapExit(const engine::Overlap& overlap) {
    if (!player || !counts(overlap)) return;
    const block* b = overlap.other->get<block>();
    if (checkType == CheckType::wallCheck) {
        // A wall that forbids wall jumps never set the contact, so leaving it must not clear one
        // made by another wall.
        if (b && b->canWallJump) {
            player->touchingWall = false;
            player->wallSlideBlock.reset();
        }
        return;
    }
    player->grounded = false;
    if (b && b->isSlippery) player->willSlip = false;
}
