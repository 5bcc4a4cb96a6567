#pragma once
// How the climbing bot plays the tutorial: each lesson asks for one thing
// (walk both ways, hop, jump high, smash the falling block, korvo through the
// one underfoot, climb past the line, catch the crate), and a climb that
// only goes for height would never do most of them. So while a lesson runs
// the coach says what to hold and press; it hands the climbs to a planner of
// its own, and the run after the tutorial to the bot's usual plan.
#include <optional>

#include "bot/BotPlanner.hpp"
#include "platform/math/Math.hpp"

class PlayerController;
class Tutorial;

namespace engine {
class Entity;
}

namespace quimbly {

class TutorialCoach {
public:
    // What to do for the tutorial's current lesson; none when the scene
    // holds no lesson to play (no tutorial, or it has finished).
    std::optional<BotIntent> decide(const engine::Entity& character, const PlayerController& controller,
                                    float gameTime);

private:
    BotIntent walkBothWays(const Tutorial& lessons, engine::Vec2 feet, engine::Vec2 velocity) const;
    BotIntent hop(engine::Vec2 feet, engine::Vec2 velocity, bool grounded) const;
    BotIntent jumpHigh(const Tutorial& lessons, const engine::Entity& character, const PlayerController& controller,
                       float gameTime);
    BotIntent smash(const Tutorial& lessons, engine::Vec2 feet, engine::Vec2 velocity, bool grounded) const;
    BotIntent korvoThrough(const Tutorial& lessons, engine::Vec2 feet, engine::Vec2 velocity, bool grounded) const;
    BotIntent catchCrate(const Tutorial& lessons, const engine::Entity& character, const PlayerController& controller,
                         float gameTime);
    // A climb for height, planned afresh whenever a new one begins.
    BotIntent climb(const engine::Entity& character, const PlayerController& controller, float gameTime);
    // Off any ledge and down to the floor, where a jump counts again.
    BotIntent comeDown(engine::Vec2 feet, engine::Vec2 velocity) const;

    std::optional<BotPlanner> climber_;
    int lesson_ = 0;        // the lesson seen last frame
    bool climbing_ = false; // the climber has been planning since it was last reset
};

}  // namespace quimbly
