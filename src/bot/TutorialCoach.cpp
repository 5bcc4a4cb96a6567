#include "bot/TutorialCoach.hpp"

#include <cmath>

#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/PlayerController.hpp"
#include "tutorial/Tutorial.hpp"

namespace quimbly {

namespace {

constexpr float kHalfWidth = 0.25f;  // the character's box
constexpr float kHeight = 1.0f;
constexpr float kOpenFloorX = 2.6f;  // the floor there has nothing over it, whatever the lesson
constexpr float kAside = 3.6f;       // out from under the lesson's blocks, by the right wall
constexpr float kFloorLine = 1;      // the lessons count jumps from below this height

float sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// Held, a direction gives full speed at once; let go, the character coasts
// on a little, so it lets go that much before the aim.
float steer(float dx, float vx) {
    constexpr float kCoastSeconds = 0.11f;
    const float coast = vx * sign(dx) > 0 ? std::fabs(vx) * kCoastSeconds : 0;
    return std::fabs(dx) > 0.12f + coast ? sign(dx) : 0;
}

engine::Vec2 velocityOf(const engine::Entity& e) {
    const engine::Body* body = e.get<engine::Body>();
    return body ? body->velocity() : engine::Vec2{};
}

// Half the height of a block, as its scale draws it (a block's box is one unit).
float halfHeightOf(const engine::Entity& e) { return 0.5f * std::fabs(e.localScale().y); }
float halfWidthOf(const engine::Entity& e) { return 0.5f * std::fabs(e.localScale().x); }

}  // namespace

std::optional<BotIntent> TutorialCoach::decide(const engine::Entity& character, const PlayerController& controller,
                                               float gameTime) {
    const Tutorial* lessons = character.scene().findObjectOfType<Tutorial>();
    if (!lessons || lessons->currentStage < 1 || lessons->currentStage > 7) return std::nullopt;
    if (lessons->currentStage != lesson_) {
        lesson_ = lessons->currentStage;
        climbing_ = false;
    }
    const engine::Vec2 feet = character.position().xy();
    const engine::Vec2 velocity = controller.rb ? controller.rb->velocity() : engine::Vec2{};
    switch (lesson_) {
    case 1: return walkBothWays(*lessons, feet, velocity);
    case 2: return hop(feet, velocity, controller.grounded);
    case 3: return jumpHigh(*lessons, character, controller, gameTime);
    case 4: return smash(*lessons, feet, velocity, controller.grounded);
    case 5: return korvoThrough(*lessons, feet, velocity, controller.grounded);
    case 6: return climb(character, controller, gameTime);
    default: return catchCrate(*lessons, character, controller, gameTime);
    }
}

// Past the mark on the right, then past the one on the left.
BotIntent TutorialCoach::walkBothWays(const Tutorial& lessons, engine::Vec2 feet, engine::Vec2 velocity) const {
    constexpr float kMark = 2.4f;  // a little beyond the lesson's two units
    BotIntent want;
    want.axis = steer((lessons.pt01_movedRight ? -kMark : kMark) - feet.x, velocity.x);
    if (want.axis == 0) want.axis = lessons.pt01_movedRight ? -1.0f : 1.0f;
    return want;
}

// Hops on open floor, each from the ground and back down below the line.
BotIntent TutorialCoach::hop(engine::Vec2 feet, engine::Vec2 velocity, bool grounded) const {
    BotIntent want = comeDown(feet, velocity);
    if (feet.y < kFloorLine && std::fabs(feet.x - kOpenFloorX) < 0.6f) want.jump = grounded;
    return want;
}

// The floor alone gives no jump high enough: up the ledges for each one, and
// after it down to the floor again, where the next one is counted.
BotIntent TutorialCoach::jumpHigh(const Tutorial& lessons, const engine::Entity& character,
                                  const PlayerController& controller, float gameTime) {
    const engine::Vec2 feet = character.position().xy();
    const engine::Vec2 velocity = controller.rb ? controller.rb->velocity() : engine::Vec2{};
    if (lessons.isJumping) {
        climbing_ = false;
        return comeDown(feet, velocity);
    }
    return climb(character, controller, gameTime);
}

// Under the block's column, and a jump into it while it comes down; once it
// is low, out of its way, because one landing on the head crushes.
BotIntent TutorialCoach::smash(const Tutorial& lessons, engine::Vec2 feet, engine::Vec2 velocity,
                               bool grounded) const {
    BotIntent want;
    const engine::Entity* block = lessons.pt04_block.get();
    if (!block) return comeDown(feet, velocity);
    const engine::Vec3 at = block->position();
    const float underside = at.y - halfHeightOf(*block);
    const float head = feet.y + kHeight;
    const float fall = std::max(-velocityOf(*block).y, 1.0f);
    // A tapped jump rises about four and a half units in some 0.3 s.
    const float gap = underside - head;
    if (feet.y > kFloorLine) return comeDown(feet, velocity);
    if (gap < 0.3f && grounded) {
        // Too late to meet it: out of its column until it goes back up.
        want.axis = steer(kAside - feet.x, velocity.x);
        return want;
    }
    want.axis = steer(at.x - feet.x, velocity.x);
    const bool under = std::fabs(at.x - feet.x) < halfWidthOf(*block) + kHalfWidth - 0.1f;
    want.jump = grounded && under && gap / fall < 0.28f;
    return want;
}

// Wait aside until the block has come down, then up onto it and hold
// korvo-down on it until it gives.
BotIntent TutorialCoach::korvoThrough(const Tutorial& lessons, engine::Vec2 feet, engine::Vec2 velocity,
                                      bool grounded) const {
    BotIntent want;
    const engine::Entity* block = lessons.pt05_block.get();
    if (!block) return want;
    const engine::Vec3 at = block->position();
    const float top = at.y + halfHeightOf(*block), half = halfWidthOf(*block);
    if (std::fabs(velocityOf(*block).y) > 0.05f || at.y > 3) {
        want.axis = steer(kAside - feet.x, velocity.x);
        return want;
    }
    const bool onIt = std::fabs(feet.x - at.x) < half + kHalfWidth - 0.05f && feet.y > top - 0.15f;
    if (onIt) {
        want.axis = steer(at.x - feet.x, velocity.x);
        want.korvo = grounded;
        return want;
    }
    if (feet.y > top + 0.2f && !grounded) {  // on the way up onto it
        want.axis = steer(at.x - feet.x, velocity.x);
        return want;
    }
    // From beside it: jump, and steer over it on the way down.
    const float side = feet.x >= at.x ? 1.0f : -1.0f;
    const float takeoff = at.x + side * (half + kHalfWidth + 0.4f);
    want.axis = steer(takeoff - feet.x, velocity.x);
    want.jump = grounded && std::fabs(takeoff - feet.x) < 0.3f;
    return want;
}

// Under the crate's column on whatever stands highest there, and a hop to
// meet it when it is close above; the climb gets there first.
BotIntent TutorialCoach::catchCrate(const Tutorial& lessons, const engine::Entity& character,
                                    const PlayerController& controller, float gameTime) {
    const engine::Entity* crate = lessons.pt07_block.get();
    if (!crate) return {};
    const engine::Vec2 feet = character.position().xy();
    const engine::Vec2 velocity = controller.rb ? controller.rb->velocity() : engine::Vec2{};
    const engine::Vec3 at = crate->position();
    const float dx = at.x - feet.x, dy = at.y - feet.y;
    if (std::fabs(dx) > 0.4f && dy > 4) {
        BotIntent want;
        want.axis = steer(dx, velocity.x);
        return want;
    }
    if (std::fabs(dx) <= 0.4f) {
        BotIntent want;
        want.jump = controller.grounded && dy > 0.5f && dy < 3.5f;
        return want;
    }
    return climb(character, controller, gameTime);
}

BotIntent TutorialCoach::climb(const engine::Entity& character, const PlayerController& controller, float gameTime) {
    if (!climbing_ || !climber_) {
        climber_.emplace();
        climbing_ = true;
    }
    return climber_->decide(character, controller, gameTime);
}

BotIntent TutorialCoach::comeDown(engine::Vec2 feet, engine::Vec2 velocity) const {
    BotIntent want;
    want.axis = steer(kOpenFloorX - feet.x, velocity.x);
    return want;
}

}  // namespace quimbly
