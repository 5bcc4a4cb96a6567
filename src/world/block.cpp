#include "world/block.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/GameManager.hpp"
#include "objectives/Objective.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Random.hpp"
#include "player/CameraShake.hpp"
#include "player/HitCone.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/ActiveMutators.hpp"
#include "world/CubesFalling.hpp"
#include "world/DieOnLava.hpp"
#include "world/DrawnBounds.hpp"
#include "world/Tiling.hpp"
#include "world/WorldTags.hpp"

namespace {

// Blocks this close above the character, or below it, fall with the variant gravity.
constexpr float kNearCharacter = 32;
// A break this close to the camera's middle is on screen.
constexpr float kOnScreen = 16;
// Slower than this vertically counts as resting.
constexpr float kRestSpeed = 0.1f;

// The block component that `e` belongs to (on itself or an ancestor), or none.
const engine::Entity& blockEntityOf(const engine::Entity& e) {
    const block* owner = e.getInParent<block>();
    return owner ? owner->entity() : e;
}

}  // namespace

void block::fields(engine::Fields<block>& f) {
    f.field("minSize", &block::minSize);
    f.field("maxSize", &block::maxSize);
    f.field("enableXVariation", &block::enableXVariation);
    f.field("enableYVariation", &block::enableYVariation);
    f.field("enableZVariation", &block::enableZVariation);
    f.field("enableSizeVariationOverTime", &block::enableSizeVariationOverTime);
    f.field("blockSizeAtHeight", &block::blockSizeAtHeight);
    f.field("spawnBreakImmune", &block::spawnBreakImmune);
    f.field("isSafe", &block::isSafe);
    f.field("stayDynamic", &block::stayDynamic);
    f.field("isSlippery", &block::isSlippery);
    f.field("canWallJump", &block::canWallJump);
    f.field("isFragile", &block::isFragile);
    f.field("blockHealth", &block::blockHealth);
    f.field("blockHitCooldown", &block::blockHitCooldown);
    f.field("rubbleObj", &block::rubbleObj);
    f.field("rubbleSpawnedMin", &block::rubbleSpawnedMin);
    f.field("rubbleSpawnedMax", &block::rubbleSpawnedMax);
    f.field("rubbleForceXMax", &block::rubbleForceXMax);
    f.field("rubbleForceYMin", &block::rubbleForceYMin);
    f.field("rubbleForceYMax", &block::rubbleForceYMax);
    f.field("blockCorpse", &block::blockCorpse);
    f.field("screenShakeDuration", &block::screenShakeDuration);
    f.field("screenShakeStrength", &block::screenShakeStrength);
    f.field("sleepTimer", &block::sleepTimer);
    f.field("DestroyTimer", &block::DestroyTimer);
    f.field("destroy_block", &block::destroy_block);
    f.field("cracks", &block::cracks);
}

// ---- start ----------------------------------------------------------------------------------

void block::onStart() {
    player = scene().findWithTag(Korvo::worldTags().player);
    engine::Entity* levelManager = scene().findWithTag(Korvo::worldTags().levelManager);
    if (levelManager) cubesFalling = levelManager->get<CubesFalling>();
    body_ = entity().get<engine::Body>();
    stepsAtWake_ = scene().physics().stats().steps;

    if (rubbleSpawnedMax < rubbleSpawnedMin) rubbleSpawnedMax = rubbleSpawnedMin;
    blockHealthCurrent = blockHealth;
    pickSize();
    pickGravityScales();
    setCracksOpacity(0);

    CubesFalling* spawner = cubesFalling.get();
    if (spawner) spawner->allBlocks.emplace_back(this);
    if (levelManager && body_) {
        // A block may turn only where the level lets blocks tilt and the
        // player has the block-tilt option on; the option is read per block,
        // so a change in the settings holds from the next block on.
        const auto* mutators = levelManager->get<ActiveMutators>();
        if (mutators && !(mutators->blocksTilt && mutators->BlocksTilt())) body_->setFixedRotation(true);
    }
    Tiling* tiling = entity().get<Tiling>();
    if (tiling && tiling->enabled() && spawner) tiling->objToSpawn = spawner->getWeightedBlock(spawner->tiledBlocksOfTheme());
}

// The size range may come from the ladder of heights above the theme's start;
// the last row at or below the block's height wins.
void block::pickSize() {
    if (enableSizeVariationOverTime && cubesFalling) {
        const float above = entity().position().y - cubesFalling->currentLevelStartHeight;
        for (const sizeAtHeight& row : blockSizeAtHeight) {
            if (row.height > above) break;
            minSize = row.minSize;
            maxSize = row.maxSize;
        }
    }
    const float size = scene().random().range(minSize, maxSize);
    engine::Vec3 scale = entity().localScale();
    if (enableXVariation) scale.x = size;
    if (enableYVariation) scale.y = size;
    if (enableZVariation) scale.z = size;
    entity().setLocalScale(scale);
}

// Narrow blocks fall faster near the character and wide ones slower, never
// below gravity scale 1.
void block::pickGravityScales() {
    if (engine::Body* b = body_.get()) originalGravityScale = b->gravityScale();
    const float variant = (1.5f - entity().localScale().x) * 5 + originalGravityScale;
    variantGravityScale = variant > 1 ? variant : 1;
}

// ---- every frame ----------------------------------------------------------------------------

void block::onTick(float dt) {
    if (startDestroyTimer) {
        DestroyTimer -= dt;
        if (DestroyTimer <= 0) {
            scene().destroy(entity());
            return;
        }
    }
    if (blockHealthCurrent <= 0) {
        Die(true);
        if (!alive()) return;
    }
    followCharacterGravity();
    settle(dt);
    blockHitCooldownClock -= dt;
    restIfIdle();
}

// Each frame a frozen block would only set the gravity of a body that does not
// fall and run down clocks that have run out: nothing that shows. Its clocks
// are only ever tested against 0, so stopping them below 0 changes nothing.
void block::restIfIdle() {
    const engine::Body* b = body_.get();
    if (!b || !b->isStatic() || sleepTimerClock > 0 || startDestroyTimer || blockHealthCurrent <= 0 ||
        blockHitCooldownClock > 0)
        return;
    setTicking(false);
    if (DieOnLava* lava = entity().get<DieOnLava>()) lava->restWhileStill();
}

void block::stir() {
    if (ticking()) return;
    followCharacterGravity();
    setTicking(true);
    if (DieOnLava* lava = entity().get<DieOnLava>()) lava->setTicking(true);
}

void block::followCharacterGravity() {
    engine::Body* b = body_.get();
    const engine::Entity* character = player.get();
    if (!b || !character) return;
    const bool near = entity().position().y <= character->position().y + kNearCharacter;
    const float wanted = near ? variantGravityScale : originalGravityScale;
    if (b->gravityScale() != wanted) b->setGravityScale(wanted);
}

void block::settle(float dt) {
    engine::Body* b = body_.get();
    if (!b) return;
    if (std::abs(b->velocity().y) <= kRestSpeed && !stayDynamic && simulatedSinceWake()) sleepTimerClock -= dt;
    if (sleepTimerClock <= 0 || startDestroyTimer) {
        if (b->isDynamic()) freeze();
    } else if (b->isStatic()) {
        b->wakeUp();
        b->setKind(engine::Body::Kind::Dynamic);
        awaitingStep_ = true;
        stepsAtWake_ = scene().physics().stats().steps;
    }
}

bool block::simulatedSinceWake() {
    if (awaitingStep_ && scene().physics().stats().steps > stepsAtWake_) awaitingStep_ = false;
    return !awaitingStep_;
}

void block::freeze() {
    engine::Body* b = body_.get();
    b->sleep();
    b->setKind(engine::Body::Kind::Static);
    landed = true;
    if (CubesFalling* spawner = cubesFalling.get()) spawner->UpdateStackHeight(entity().position().y);
}

void block::wakeToFall() {
    engine::Body* b = body_.get();
    if (!b) return;
    stir();
    b->wakeUp();
    sleepTimerClock = sleepTimer;
    b->setKind(engine::Body::Kind::Dynamic);
    awaitingStep_ = true;
    stepsAtWake_ = scene().physics().stats().steps;
}

// ---- touching -------------------------------------------------------------------------------

// A falling block freezes on the first touch of a resting one; blocks
// touching only moving blocks keep falling.
void block::onContactBegin(const engine::Contact& contact) {
    const bool otherIsBlock = (contact.other && contact.other->hasTag(Korvo::worldTags().block)) ||
                              (contact.otherBody && contact.otherBody->hasTag(Korvo::worldTags().block));
    engine::Body* mine = body_.get();
    if (!otherIsBlock || !mine || !mine->isDynamic()) return;
    // A collider without a Body of its own anywhere above it stands still.
    const engine::Body* theirs = contact.otherBody ? contact.otherBody->get<engine::Body>() : nullptr;
    if (theirs && !theirs->isStatic()) return;
    mine->setKind(engine::Body::Kind::Static);
    mine->sleep();
    sleepTimerClock = 0;
    if (CubesFalling* spawner = cubesFalling.get()) spawner->UpdateStackHeight(entity().position().y);
    landed = true;
}

// Of two overlapping blocks the upper one goes: this is how blocks spawned
// inside others are cleared.
void block::onOverlapEnter(const engine::Overlap& overlap) {
    if (!overlap.other) return;
    if (overlap.other->hasTag(Korvo::worldTags().lava)) {
        TouchedLava();
        return;
    }
    if (!overlap.other->hasTag(Korvo::worldTags().block) || spawnBreakImmune || isUngrownTopTile()) return;
    const engine::Entity& other = blockEntityOf(*overlap.other);
    if (&other != &entity() && entity().position().y > other.position().y) Die(false);
}

void block::TouchedLava() {
    if (engine::Body* b = body_.get()) b->setKind(engine::Body::Kind::Static);
    startDestroyTimer = true;
    stir();
}

bool block::isUngrownTopTile() const {
    const Tiling* tiling = entity().get<Tiling>();
    return tiling && tiling->enabled() && !tiling->hasATopBuddy;
}

// ---- hits and breaking ------------------------------------------------------------------------

void block::BlockHit() {
    if (blockHitCooldownClock > 0) return;
    stir();
    --blockHealthCurrent;
    if (blockHealthCurrent == 1 && blockHealth > 1) setCracksOpacity(1);
    else if (blockHealth > 0) setCracksOpacity(1 - static_cast<float>(blockHealthCurrent) / blockHealth);
    else setCracksOpacity(1);
    if (!isFragile) {
        if (engine::Entity* character = player.get())
            if (auto* body = character->get<engine::Body>()) body->setVelocity({body->velocity().x, 0});
    }
    playHitCones();
    blockHitCooldownClock = blockHitCooldown;
}

void block::setCracksOpacity(float alpha) {
    engine::Entity* c = cracks.get();
    engine::Renderer* r = c ? c->get<engine::Renderer>() : nullptr;
    if (r) r->color = {0, 0, 0, std::clamp(alpha, 0.0f, 1.0f)};
}

// The top tile of a column cannot be broken or removed.
void block::Die(bool playerKill) {
    if (isUngrownTopTile()) return;
    CubesFalling* spawner = cubesFalling.get();
    if (spawner) spawner->removeBlock(*this);
    if (playerKill || isVisible()) showBreak();
    if (playerKill) creditCharacter();
    // The body leaves the simulation now, not at the end of the frame, so the
    // blocks woken above do not come to rest on it once more.
    if (engine::Body* b = body_.get()) b->setEnabled(false);
    if (spawner) spawner->UpdateBlockTransforms(entity().position().y);
    scene().destroy(entity());
}

bool block::isVisible() const {
    const engine::Entity* camera = scene().findWithTag(Korvo::worldTags().mainCamera);
    if (!camera) return false;
    const float y = entity().position().y, c = camera->position().y;
    return y > c - kOnScreen && y < c + kOnScreen;
}

void block::showBreak() {
    Korvo::UI::Korvo_UI_Manager::EventSound(scene(), destroy_block);
    if (!blockCorpse) return;
    engine::Entity* shards = scene().spawn(blockCorpse, Korvo::drawnBoundsOf(entity()).center);
    if (shards) shards->setLocalScale(entity().localScale());
}

void block::creditCharacter() {
    shakeCamera();
    if (engine::Entity* holder = scene().find("GameManager")) {
        if (auto* manager = holder->get<Korvo::GameManager>()) ++manager->blocksDestroyed;
        Objective::BlockBroken(*holder);
    }
    throwRubble();
}

// The pieces stack upward from the block's centre, each thrown out with its own push.
void block::throwRubble() {
    if (!rubbleObj) return;
    engine::Random& random = scene().random();
    const int upTo = rubbleSpawnedMax < INT_MAX ? rubbleSpawnedMax + 1 : rubbleSpawnedMax;
    const int count = random.range(rubbleSpawnedMin, upTo);
    const engine::Bounds bounds = Korvo::drawnBoundsOf(entity());
    engine::Vec3 at = bounds.center;
    for (int i = 0; i < count; ++i) {
        at.y += random.range(0.0f, bounds.extents.y / 2);
        engine::Entity* piece = scene().spawn(rubbleObj, at);
        const engine::Vec2 force{random.range(-rubbleForceXMax, rubbleForceXMax),
                                 random.range(rubbleForceYMin, rubbleForceYMax)};
        if (auto* body = piece ? piece->get<engine::Body>() : nullptr) body->addForce(force);
    }
}

// The run camera's shake is a component of the camera entity; a camera
// without one does not shake.
void block::shakeCamera() {
    engine::Entity* camera = scene().findWithTag(Korvo::worldTags().mainCamera);
    if (CameraShake* shake = camera ? camera->get<CameraShake>() : nullptr)
        shake->Shake(screenShakeDuration, screenShakeStrength);
}

// Every hit cone among the block's descendants plays its hit with a haptic tap.
void block::playHitCones() {
    std::vector<HitCone*> cones;
    entity().getAllInChildren(cones, true);
    for (HitCone* cone : cones) {
        if (!cone->isActiveAndEnabled()) continue;
        cone->Hit();
        scene().haptics().play(engine::HapticKind::MediumImpact);
    }
}

void block::onDestroy() {
    if (CubesFalling* spawner = cubesFalling.get()) spawner->removeBlock(*this);
}
