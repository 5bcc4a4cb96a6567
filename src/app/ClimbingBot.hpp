#pragma once
// A player that climbs by itself, for headless runs, benchmarks and demos
// (--bot). It is an input source: each frame it looks at the scene (the
// character, the pile around it, the continue screen) and writes what a
// player would: the "Horizontal" axis, the "Jump" and "KorvoDown" buttons,
// and a tap on the coin revive button. A recording of its run (--record)
// holds only those inputs, so --replay plays the same run without it.
//
// The plan, frame by frame: pick the best free spot on a block above, within
// a jump or a climb up a block's side; walk to it, jump, and keep pushing
// toward it, so that a side in the way is held and jumped off. Jump away from
// blocks falling onto it, hold the jump to fly while a jetpack runs, korvo
// down through the block underfoot when boxed in, and revive for coins when
// the continue screen offers a price it can pay.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/BotSurroundings.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Math.hpp"

class PlayerController;

namespace engine {
class Entity;
class InputState;
}  // namespace engine

namespace quimbly {

class ClimbingBot : public engine::InputSource {
public:
    // `inner` (may be null) is polled first, so that a window's screen size
    // and keys still reach the game.
    explicit ClimbingBot(engine::Game& game, engine::InputSource* inner = nullptr);

    void poll(uint64_t frame, engine::InputState& input) override;

    // How many times it has tapped the coin revive button.
    int reviveTaps() const { return reviveTaps_; }

private:
    struct Intent {
        float axis = 0;
        bool jump = false;      // tap the jump (again as soon as it may)
        bool holdJump = false;  // keep it held (a jetpack's thrust)
        bool korvo = false;
    };
    struct Spot {
        engine::Vec2 at;  // where the feet would stand
        BotBox block;     // what they would stand on
        float takeoff;    // the x to rise from, beside the block
        float score = 0;
    };
    struct Shunned {
        BotBox block;
        float until = 0;  // game time
    };

    // The continue screen: taps the coin revive when it can be paid. True
    // while the screen has the bot's attention (nothing else is pressed).
    bool tendContinueScreen(engine::InputState& input);
    Intent decide(const engine::Entity& character, const PlayerController& controller);
    Intent fly(engine::Vec2 feet) const;
    std::optional<Intent> dodge(engine::Vec2 feet, bool grounded, engine::Vec2 velocity) const;
    void chooseSpot(engine::Vec2 feet, bool settled);
    void collectSpots(engine::Vec2 feet, std::vector<Spot>& out) const;
    Intent climbTo(const Spot& spot, engine::Vec2 feet, engine::Vec2 velocity, const PlayerController& controller);
    Intent escape(engine::Vec2 feet, bool grounded) const;
    void watchProgress(engine::Vec2 feet);
    bool shunned(const BotBox& block) const;
    float ceilingOver(float x, float feetY) const;
    std::optional<float> takeoffBeside(const BotBox& block, engine::Vec2 feet) const;
    bool walkable(engine::Vec2 feet, float x) const;
    bool sideBlocked(engine::Vec2 feet, float direction) const;
    void write(const Intent& want, const PlayerController* controller, engine::InputState& input);
    float gameTime() const;

    engine::Game& game_;
    engine::InputSource* inner_;
    BotSurroundings around_;
    std::optional<Spot> spot_;
    std::vector<Shunned> shunned_;
    float footing_ = 0;       // the feet's height when last standing or holding on
    float bestHeight_ = -1e9f;
    float lastProgress_ = 0;  // game time the best height last rose
    int blockedFrames_ = 0;   // pushing on the ground without moving
    bool jumpHeld_ = false;
    bool korvoHeld_ = false;
    bool fingerDown_ = false;
    engine::Vec2 tapPoint_;
    float lastTap_ = -1e9f;  // unscaled time of the last revive tap
    int reviveTaps_ = 0;
};

}  // namespace quimbly
