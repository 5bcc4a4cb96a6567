/*
 * Lava overlaps and contacts with lava blocks only raise isMelting. The physics step runs the
 * clock down and calls giveWay once it is out, which removes the block, leaves it to break, or
 * sets it solid again. The frame tick turns the same clock into alpha and drips, so the look
 * follows the melting state and never drives it.
 */
#include "world/IceBlock.hpp"

#include <algorithm>

#include "pickups/PlayTally.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/LavaBlock.hpp"
#include "world/WorldTags.hpp"
#include "world/block.hpp"

namespace {

bool isLavaBlock(const engine::Entity& e) {
    return e.hasTag(Korvo::worldTags().block) && e.getInParent<LavaBlock>() != nullptr;
}

}  // namespace

void IceBlock::fields(engine::Fields<IceBlock>& f) {
    f.field("meltTime", &IceBlock::meltTime);
    f.field("isMelting", &IceBlock::isMelting);
    f.field("meltEffect", &IceBlock::meltEffect);
}

void IceBlock::onStart() {
    meltTimeClock = meltTime;
    look_ = entity().get<engine::Renderer>();
    // Kept before any melting so that showMelt can scale from it and restore it; without a
    // renderer it stays 1.
    if (const engine::Renderer* r = look_.get()) solidAlpha_ = r->color.a;
}

void IceBlock::onOverlapEnter(const engine::Overlap& overlap) {
    if (overlap.other && overlap.other->hasTag(Korvo::worldTags().lava)) isMelting = true;
}

void IceBlock::onContactBegin(const engine::Contact& contact) {
    if (contact.other && isLavaBlock(*contact.other)) isMelting = true;
}

void IceBlock::onPhysicsStep(float dt) {
    if (isMelting) meltTimeClock -= dt;
    if (meltTimeClock <= 0) giveWay();
}

void IceBlock::giveWay() {
    block* b = entity().get<block>();
    PlayTally* tally = PlayTally::of(scene());
    // startDestroyTimer is raised when the block touches lava, so this is the sunken case.
    // Die(false) gives the character no credit for the break.
    if (b && b->startDestroyTimer) {
        if (tally) ++tally->iceMelted;
        b->Die(false);
        Korvo::UI::Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Lava body hit");
        return;
    }
    if (lavaBlockWithinReach()) {
        if (b) {
            b->blockHealthCurrent = 0;  // breaks in its next frame, as the character's break
            // A resting block has stopped ticking, and its zero health is only noticed in its
            // tick, so it has to be stirred to break.
            b->stir();
        }
        if (tally) ++tally->iceMelted;
        Korvo::UI::Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/Lava body hit");
        return;
    }
    isMelting = false;
    // Without a full clock the next physics step would call giveWay again.
    meltTimeClock = meltTime;
}

bool IceBlock::lavaBlockWithinReach() const {
    const engine::Vec3 at = entity().position();
    // The reach is the block's world width scale: a block scaled to 2 searches a circle of radius
    // 2 around its position.
    const float radius = entity().lossyScale().x;
    for (const engine::Collider* c : scene().physics().overlapCircle({at.x, at.y}, radius))
        if (isLavaBlock(c->entity())) return true;
    return false;
}

// The ice clears as it melts, and drips while it does.
void IceBlock::onTick(float /*dt*/) { showMelt(); }

void IceBlock::showMelt() {
    if (engine::Renderer* r = look_.get()) {
        const float left = meltTime > 0 ? meltTimeClock / meltTime : 1;
        // Fades to 35% of the solid alpha, not to nothing. With meltTime 1.5 and 0.75 left, left
        // is 0.5 and the factor 0.35 + 0.325 = 0.675.
        const float alpha = isMelting ? solidAlpha_ * (0.35f + 0.65f * std::max(0.0f, left)) : solidAlpha_;
        if (r->color.a != alpha) r->color.a = alpha;
    }
    if (engine::Entity* drips = meltEffect.get())
        if (drips->activeSelf() != isMelting) drips->setActive(isMelting);
}
