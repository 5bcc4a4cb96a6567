#pragma once
// The climbing bot's plan, frame by frame: from the character and the pile
// around it to what a player would hold and press.
//
// Pick the best free spot on a block above, within a jump or a climb up a
// block's side, and the open column nearest to it to rise along; walk there,
// jump, and keep pushing toward the spot, so that a side in the way is held
// and jumped off. Run out from under blocks falling onto it; never pick a
// spot in the path of one, nor walk under one about to come down or under a
// ceiling too low for the head. Hold the jump to fly while a jetpack runs,
// korvo down through the block underfoot when boxed in, wriggle or korvo
// free when wedged between blocks in the air, and
// give up for a while on a spot that brings no new height.
#include <optional>
#include <vector>

#include "bot/BotSurroundings.hpp"
#include "platform/math/Math.hpp"

class PlayerController;

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace quimbly {

struct BotIntent {
    float axis = 0;         // "Horizontal": -1, 0 or 1
    bool jump = false;      // tap the jump (again as soon as it may)
    bool holdJump = false;  // keep it held (a jetpack's thrust)
    bool korvo = false;     // hold "KorvoDown"
};

class BotPlanner {
public:
    BotIntent decide(const engine::Entity& character, const PlayerController& controller, float gameTime);
    // The character is gone or dead: the next plan starts afresh.
    void forgetSpot() {
        spot_.reset();
        dodged_.reset();
        dodgeAxis_ = 0;
    }

private:
    struct Spot {
        engine::Vec2 at;  // where the feet would stand
        BotBox block;     // what they would stand on
        float takeoff;    // the x to rise from: the open column nearest the spot
        float score = 0;
    };
    struct Column {
        float x;                // where the character would stand
        mutable float ceiling;  // the lowest underside over it; NaN until asked for
    };
    struct Shunned {
        BotBox block;
        float until = 0;  // game time
    };

    BotIntent fly(engine::Vec2 feet) const;
    BotIntent reachForPickup(BotIntent want, engine::Vec2 feet, const engine::Scene& scene) const;
    std::optional<BotIntent> dodge(engine::Vec2 feet, bool grounded, engine::Vec2 velocity, float now);
    // Not back under a block just run out from under until it has come to rest.
    BotIntent keepOut(BotIntent want, engine::Vec2 feet, float now);
    BotIntent mindTheWay(BotIntent want, engine::Vec2 feet, engine::Vec2 velocity) const;
    // The column a falling block sweeps on its way to where it will rest reaches into `area`.
    bool inLandingPath(const BotBox& area) const;
    bool intoLandingPath(engine::Vec2 feet, float direction, float riseSpeed) const;
    bool lowCeilingAhead(engine::Vec2 feet, float direction) const;
    void chooseSpot(engine::Vec2 feet, bool settled);
    void collectSpots(engine::Vec2 feet, std::vector<Spot>& out) const;
    std::optional<float> takeoffFor(engine::Vec2 at, const std::vector<Column>& columns, float feetY) const;
    // Where the character would stand on a spot.
    static BotBox roomOn(engine::Vec2 at);
    bool stillThere(const BotBox& block) const;
    bool walkable(engine::Vec2 feet, float x) const;
    BotIntent climbTo(const Spot& spot, engine::Vec2 feet, engine::Vec2 velocity, const PlayerController& controller);
    BotIntent unwedge(engine::Vec2 feet) const;
    BotIntent escape(engine::Vec2 feet, bool grounded) const;
    BotIntent letGoOrClimb(BotIntent want, engine::Vec2 feet, const PlayerController& controller) const;
    void watchProgress(engine::Vec2 feet, float now);
    bool shunned(const BotBox& block) const;
    bool sideBlocked(engine::Vec2 feet, float direction) const;
    // A block on its way down over the column the character would jump up.
    bool fallingOver(engine::Vec2 feet) const;
    float ceilingOver(float x, float feetY) const;

    BotSurroundings around_;
    std::optional<Spot> spot_;
    std::vector<Shunned> shunned_;
    float footing_ = 0;  // the feet's height when last standing or holding on
    float bestHeight_ = -1e9f;
    float lastProgress_ = 0;  // game time the best height last rose
    int blockedFrames_ = 0;   // pushing on the ground without moving
    int wedgedFrames_ = 0;    // still in the air, neither standing nor holding on
    float lastAxis_ = 0;      // the last direction held
    engine::Vec2 restingAt_;  // where the feet have stayed ...
    int restingFrames_ = 0;   // ... for this many frames
    float dodgeAxis_ = 0;     // the way it dodged last frame
    struct Dodged {
        BotBox block;     // as last seen
        float until = 0;  // game time: its column is kept out of until then
    };
    std::optional<Dodged> dodged_;
};

}  // namespace quimbly
