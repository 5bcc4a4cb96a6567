#pragma once
// A player that climbs by itself, for headless runs, benchmarks and demos
// (--bot). It is an input source: each frame it looks at the scene and writes
// what a player would: the "Horizontal" axis, the "Jump" and "KorvoDown"
// buttons (the plan is BotPlanner's), and a tap on the coin revive button
// when the continue screen offers a price it can pay, or on an inventory slot
// when a stored powerup saves the character from the lava, and on the title's
// play button and the main level's start button when they show. In the
// tutorial it plays each lesson as it asks (TutorialCoach). A recording of its run
// (--record) holds only those inputs, so --replay plays the same run without it.
#include <cstdint>

#include "bot/BotPlanner.hpp"
#include "bot/TutorialCoach.hpp"
#include "platform/host/Game.hpp"
#include "platform/math/Math.hpp"

class PlayerController;

namespace engine {
class InputState;
}

namespace quimbly {

class ClimbingBot : public engine::InputSource {
public:
    // `inner` (may be null) is polled first, so that a window's screen size
    // and keys still reach the game.
    explicit ClimbingBot(engine::Game& game, engine::InputSource* inner = nullptr);

    void poll(uint64_t frame, engine::InputState& input) override;

    // How many times it has tapped the coin revive button.
    int reviveTaps() const { return reviveTaps_; }
    // How many times it has tapped an inventory slot to spend a stored powerup.
    int itemTaps() const { return itemTaps_; }

private:
    // The continue screen: taps the coin revive when it can be paid. True
    // while the screen has the bot's attention (nothing else is pressed).
    bool tendContinueScreen(engine::InputState& input);
    // The title's play button and the main level's start button: a tap on
    // whichever is showing. True while a menu has the bot's attention.
    bool tendMenus(engine::InputState& input);
    // Spends a stored powerup when the lava is about to take the character.
    void tendInventory(const engine::Entity& character, const PlayerController& controller, engine::InputState& input);
    void write(const BotIntent& want, const PlayerController* controller, engine::InputState& input);

    engine::Game& game_;
    engine::InputSource* inner_;
    BotPlanner planner_;
    TutorialCoach coach_;  // the tutorial's lessons
    bool jumpHeld_ = false;
    bool korvoHeld_ = false;
    bool fingerDown_ = false;
    engine::Vec2 tapPoint_;
    float lastTap_ = -1e9f;  // unscaled time of the last revive tap
    int reviveTaps_ = 0;
    int itemTaps_ = 0;
};

}  // namespace quimbly
