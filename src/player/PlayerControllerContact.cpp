// Standing, sliding down and holding on to walls, jumping off the ground and
// off walls, the air's gravity shaping, and korvoing down through blocks.
#include <algorithm>
#include <cmath>

#include "platform/physics/Body.hpp"
#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/OneWayEffector.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/block.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kWallHoldBreakForce = 500;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979323846f;
constexpr const char* kJumpSound = "event:/General SFX/Jump";

// The entity whose body a contact touches (the block, for a block's collider).
engine::Entity* touchedBodyEntity(const engine::Contact& c) { return c.otherBody ? c.otherBody : c.other; }

bool touchesTag(const engine::Contact& c, std::string_view tag) {
    return (c.other && c.other->hasTag(tag)) || (c.otherBody && c.otherBody->hasTag(tag));
}

}  // namespace

// ---- contact hooks ------------------------------------------------------------------------

void PlayerController::onContactStay(const engine::Contact& contact) {
    engine::Entity* other = touchedBodyEntity(contact);
    if (!other || !other->hasTag("block")) return;
    CheckGroundAngle(contact);
    korvoDown(contact);
}

void PlayerController::onContactEnd(const engine::Contact& contact) {
    if (touchesTag(contact, "block") || touchesTag(contact, "BlockEdge")) groundNormal = {0, 0, 0};
}

// The first point whose normal is within the grounded angle of straight up
// gives the surface; with none, the last surface stays.
void PlayerController::CheckGroundAngle(const engine::Contact& contact) {
    cPoints.assign(contact.points, contact.points + std::clamp(contact.pointCount, 0, 2));
    const Vec2 g = worldGravity();
    const float gLength = g.length();
    const Vec2 up = gLength > 0 ? -g / gLength : Vec2{0, 1};
    for (const engine::ContactPoint& p : cPoints) {
        const float length = p.normal.length();
        if (length <= 0) continue;
        const float cosine = std::clamp(p.normal.dot(up) / length, -1.0f, 1.0f);
        if (std::acos(cosine) * kRadiansToDegrees < maxGroundedAngle) {
            groundNormal = {p.normal.x, p.normal.y, 0};
            return;
        }
    }
}

// Standing on a block with korvo down held strikes it at a fixed rhythm. The
// clock runs once per touching block and step, so two blocks underfoot wear
// it down twice as fast.
void PlayerController::korvoDown(const engine::Contact& contact) {
    engine::Entity& target = *touchedBodyEntity(contact);
    engine::OneWayEffector* oneWay = effector();
    if (!getKorvoDownInput()) {
        korvoDownClock = korvoDownDuration;
        if (oneWay && oneWay->rotationalOffset() != 180) oneWay->setRotationalOffset(180);
        return;
    }
    // A block touched by two of the character's colliders is still one block.
    if (std::find(korvoBlocksThisStep_.begin(), korvoBlocksThisStep_.end(), &target) != korvoBlocksThisStep_.end())
        return;
    korvoBlocksThisStep_.push_back(&target);

    korvoDownClock -= scene().time().deltaTime;
    if (korvoDownClock > 0) return;
    if (!(target.position().y < entity().position().y)) return;  // only blocks below are struck
    if (ghostActive) {
        // A ghost sinks through instead; the clock stays run out while the input is held.
        if (oneWay && oneWay->rotationalOffset() != 0) oneWay->setRotationalOffset(0);
        return;
    }
    if (block* struck = target.get<block>()) {
        struck->BlockHit();
        korvoDownClock = korvoDownDuration;
    }
    scene().haptics().play(engine::HapticKind::LightImpact);
}

engine::OneWayEffector* PlayerController::effector() const { return entity().get<engine::OneWayEffector>(); }

// ---- jumping -------------------------------------------------------------------------------

void PlayerController::PlayerJump() {
    const bool sliding = touchingWall && !grounded && moveX != 0 && velocity().y < 0;
    wallSlide(sliding);
    if (jumpCooldownClock <= 0 && jumpInputTrigger) jumpAttempt(sliding);
    shapeAirGravity(sliding);
}

void PlayerController::wallSlide(bool sliding) {
    engine::Entity* wall = wallSlideBlock.get();
    if (sliding && wall) {
        const float wallX = wall->position().x, ownX = entity().position().x;
        const bool pushing = (wallX > ownX && moveXBounded == 1) || (wallX < ownX && moveXBounded == -1);
        if (pushing) {
            if (!holdingWall()) addWallHold(*wall);
        } else {
            removeWallHold();
        }
    } else if (sliding) {
        const Vec2 v = velocity();
        if (v.y < -wallSlideSpeedMax && rb) rb->setVelocity({v.x, -wallSlideSpeedMax});
    }
    if (grounded || moveXBounded == 0) removeWallHold();
}

// One joint is kept and re-used: disabled while not holding.
void PlayerController::addWallHold(engine::Entity& wall) {
    if (!rb) return;
    engine::FixedJoint* joint = wallHold_.get();
    if (!joint) {
        joint = &entity().add<engine::FixedJoint>();
        joint->setEnabled(false);
        wallHold_ = joint;
    }
    joint->setBreakForce(kWallHoldBreakForce);
    joint->setConnectedBody(wall.get<engine::Body>());
    joint->setEnabled(true);
}

void PlayerController::removeWallHold() {
    if (engine::FixedJoint* joint = wallHold_.get()) joint->setEnabled(false);
}

bool PlayerController::holdingWall() const {
    const engine::FixedJoint* joint = wallHold_.get();
    return joint && joint->isActiveAndEnabled() && joint->joined();
}

// A wall jump and a ground jump are independent: a step that allows both
// applies both.
void PlayerController::jumpAttempt(bool sliding) {
    currentGravity = worldGravity() * normalGravityScale;
    jumpButtonInputTrigger = false;
    jumpCooldownClock = jumpCooldown;
    engine::Body* body = rb.get();
    if (sliding || holdingWall()) {
        removeWallHold();
        if (body) body->addForce({-moveXBounded * wallJumpSpeed, wallJumpHeight});
        Korvo::UI::Korvo_UI_Manager::EventSound(scene(), kJumpSound);
    }
    if (grounded) {
        if (body) {
            body->setVelocity({body->velocity().x, 0});
            const float force = static_cast<float>(jumpHeight) * (smokeEnabled ? 1.5f : 1.0f);
            body->addForce({0, force});
        }
        Korvo::UI::Korvo_UI_Manager::EventSound(scene(), kJumpSound);
    }
}

// Falling pulls harder, and rising with the jump held is braked: direct
// velocity changes, the same for any mass.
void PlayerController::shapeAirGravity(bool sliding) {
    engine::Body* body = rb.get();
    if (sliding || grounded || !body) return;
    const Vec2 v = body->velocity();
    const float gy = worldGravity().y;
    const float dt = scene().time().deltaTime;
    if (v.y < 0) {
        body->setVelocity({v.x, v.y + gy * normalGravityScale * (fallMultiplier - 1) * dt});
    } else if (v.y > 0 && jumpInputHeldTrigger) {
        const float brake = quadDragConstantY * v.y * v.y;
        body->setVelocity({v.x, v.y + gy * normalGravityScale * (lowJumpMultiplier - 1) * dt - brake});
    }
}

void PlayerController::StartSmokeJump() {
    jumpButtonInputTrigger = true;
    smokeEnabled = true;
    smokeCooldownClock = smokeCooldown;
}
