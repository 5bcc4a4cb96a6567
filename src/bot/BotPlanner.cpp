#include "bot/BotPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "player/PlayerController.hpp"
#include "pickups/Pickup.hpp"
#include "platform/scene/Scene.hpp"

namespace quimbly {

namespace {

constexpr float kSight = 14;             // how far up and down it looks
constexpr float kHalfWidth = 0.25f;      // the character's box
constexpr float kHeight = 1.0f;
// Standing with a block on the head is a crush: keep clear of low ceilings.
constexpr float kHeadroom = 0.2f;
constexpr float kLeastGain = 0.35f;      // a spot must be this much higher to be worth it
constexpr float kMostGain = 9;           // higher spots are out of reach for now
constexpr float kJumpReach = 4.2f;       // a tapped jump lifts the feet about 4.7
constexpr float kClimbPenalty = 2.5f;    // spots beyond a jump need a side to climb
constexpr float kHopelessScore = -1.5f;  // below this no spot is worth trying
constexpr float kDistanceCost = 0.25f;   // per unit of walking
constexpr float kKeepBonus = 0.75f;      // a new spot must beat the current one by this
constexpr float kJumpWindow = 2.2f;      // jump this close (horizontally) to the spot
constexpr float kStuckSeconds = 2.5f;    // no new height for this long: give up the spot
constexpr float kShunSeconds = 6;
constexpr float kShaftHalfWidth = 4.2f;  // where a flying character may aim
constexpr float kRunSpeed = 9;           // a little under the character's top speed
constexpr float kDodgeSlack = 0.1f;      // seconds to spare when running out from under a block

// The crush sensor just over the head: a block in it kills a character
// standing still on the ground.
constexpr float kSensorHalfWidth = 0.18f;
constexpr float kSensorTop = 1.05f;       // above the feet
// Out from under a falling block means the whole body clear of its column
// by a margin: one landing on a shoulder tips onto the head.
constexpr float kDodgeReach = kHalfWidth + 0.3f;
constexpr float kSettleSeconds = 0.25f;   // a block just dodged is given this long to come to rest
constexpr float kLookAhead = 0.3f;        // how far ahead a step is checked
constexpr float kWaitHorizon = 1.2f;      // seconds: a block due sooner is waited out
constexpr float kBrakeSpeed = 5;          // faster than this, a tap the other way stops it

float sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// Held, the direction gives full speed at once; let go, the character
// coasts on, losing 15 % of its speed a physics step: some 0.11 s worth of
// its speed. So let go that far before the aim, or it overshoots and
// dithers about it.
float steer(float dx, float vx) {
    constexpr float kCoastSeconds = 0.11f;
    const float coast = vx * sign(dx) > 0 ? std::fabs(vx) * kCoastSeconds : 0;
    return std::fabs(dx) > 0.12f + coast ? sign(dx) : 0;
}

}  // namespace

// A coin or crate floating down close by is worth a few steps while there
// is nothing else to do (waiting, or standing on its spot).
BotIntent BotPlanner::reachForPickup(BotIntent want, engine::Vec2 feet, const engine::Scene& scene) const {
    if (want.axis != 0 || want.jump || want.korvo) return want;
    constexpr float kReachX = 2.5f, kBelowFeet = 0.3f, kAboveFeet = 1.6f, kClose = 0.25f;
    const Pickup* nearest = nullptr;
    float best = kReachX;
    for (const Pickup* p : scene.findObjectsOfType<Pickup>()) {
        const engine::Vec3 at = p->entity().position();
        const float dx = at.x - feet.x, dy = at.y - feet.y;
        if (dy < -kBelowFeet || dy > kAboveFeet || std::fabs(dx) >= best) continue;
        nearest = p;
        best = std::fabs(dx);
    }
    if (!nearest || best < kClose) return want;
    const float dx = nearest->entity().position().x - feet.x;
    if (!walkable(feet, feet.x + dx)) return want;
    want.axis = dx > 0 ? 1.0f : -1.0f;
    return want;
}

BotIntent BotPlanner::decide(const engine::Entity& character, const PlayerController& controller, float gameTime) {
    const engine::Vec2 feet = character.position().xy();
    const engine::Body* body = controller.rb.get();
    const engine::Vec2 velocity = body ? body->velocity() : engine::Vec2{};
    around_.read(character.scene(), character, feet, kSight);

    if (controller.movementType == PlayerController::MovementType::jetpack) return fly(feet);
    BotIntent want;
    // Wedged in the air (resting on corners, the ground sensor clear of them),
    // no jump can fire. Still is what tells it, and pushing into a side the
    // velocity is what the held direction sets, not what the character does:
    // so feet that stay put for a while count as still too.
    if (std::fabs(feet.x - restingAt_.x) < 0.05f && std::fabs(feet.y - restingAt_.y) < 0.05f) {
        ++restingFrames_;
    } else {
        restingAt_ = feet;
        restingFrames_ = 0;
    }
    const bool still = (std::fabs(velocity.x) < 0.05f && std::fabs(velocity.y) < 0.05f) || restingFrames_ > 10;
    const bool stuck = !controller.grounded && !controller.holdingWall() && still;
    wedgedFrames_ = stuck ? wedgedFrames_ + 1 : 0;
    const std::optional<BotIntent> away = dodge(feet, controller.grounded, velocity, gameTime);
    if (away) {
        want = *away;
    } else if (wedgedFrames_ > 4) {
        want = unwedge(feet);
    } else {
        watchProgress(feet, gameTime);
        chooseSpot(feet, controller.grounded || controller.holdingWall());
        want = spot_ ? climbTo(*spot_, feet, velocity, controller) : escape(feet, controller.grounded);
    }
    if (!away) want = keepOut(want, feet, gameTime);
    if (want.axis != 0 && wedgedFrames_ <= 4) lastAxis_ = want.axis;
    want = letGoOrClimb(want, feet, controller);
    if (!away && controller.grounded) want = reachForPickup(want, feet, character.scene());
    // Running for its life, it goes wherever the dodge says.
    return controller.grounded && !away ? mindTheWay(want, feet, velocity) : want;
}

// The last word for a character on the ground: it does not walk its head
// under a ceiling too low for it, nor into the column of a block that comes
// down there soon; it stops short and waits.
BotIntent BotPlanner::mindTheWay(BotIntent want, engine::Vec2 feet, engine::Vec2 velocity) const {
    if (want.axis == 0) return want;
    const bool landing = intoLandingPath(feet, want.axis, velocity.y);
    if (landing || lowCeilingAhead(feet, want.axis)) {
        want.axis = velocity.x * want.axis > kBrakeSpeed ? -want.axis : 0;
        if (landing) want.jump = false;  // a jump there rises into it
    }
    return want;
}

// A ceiling lower than the top of the crush sensor: walking under it is
// walking into it.
bool BotPlanner::lowCeilingAhead(engine::Vec2 feet, float direction) const {
    const float from = feet.x + direction * kSensorHalfWidth;
    const float to = feet.x + direction * (kLookAhead + kSensorHalfWidth + 0.05f);
    const float x0 = std::min(from, to), x1 = std::max(from, to);
    // Where the feet will be there: a step down lowers them, and the head with them.
    float floor = -1e9f;
    for (const BotBox& b : around_.boxes())
        if (b.max.x > x0 && b.min.x < x1 && b.max.y <= feet.y + 0.15f) floor = std::max(floor, b.max.y);
    if (floor < feet.y - 2) return false;  // a drop: it falls there, and lands wherever it lands
    return std::any_of(around_.boxes().begin(), around_.boxes().end(), [&](const BotBox& b) {
        return !b.falling && b.max.x > x0 && b.min.x < x1 && b.min.y > floor + 0.5f &&
               b.min.y < floor + kSensorTop + 0.05f;
    });
}

// Walking on would take the head under a block that comes down there soon:
// better to wait outside its column for it to land.
bool BotPlanner::intoLandingPath(engine::Vec2 feet, float direction, float riseSpeed) const {
    const float head = feet.y + kHeight;
    const float ahead = feet.x + direction * kLookAhead;
    return std::any_of(around_.boxes().begin(), around_.boxes().end(), [&](const BotBox& b) {
        if (!b.falling || b.landsAt >= head + 0.05f || b.min.y < head - 0.3f) return false;
        const bool inside = feet.x > b.min.x - kDodgeReach && feet.x < b.max.x + kDodgeReach;
        const bool entering = ahead > b.min.x - kDodgeReach && ahead < b.max.x + kDodgeReach;
        const float speed = std::max(b.fallSpeed - std::max(riseSpeed, 0.0f), 0.5f);
        return !inside && entering && (b.min.y - head) / speed < kWaitHorizon;
    });
}

// Wriggle the other way first; if that does not shake it loose, korvo
// through whatever it rests on.
BotIntent BotPlanner::unwedge(engine::Vec2 feet) const {
    BotIntent want;
    const int phase = (wedgedFrames_ - 5) % 60;
    if (phase < 20) {
        const float back = lastAxis_ != 0 ? -lastAxis_ : (feet.x > 0 ? -1.0f : 1.0f);
        want.axis = back;
        return want;
    }
    want.korvo = true;
    return want;
}

// A hold on a side lets go only when no direction is held, or by a jump:
// jump off it when there is room above, else let go and drop.
BotIntent BotPlanner::letGoOrClimb(BotIntent want, engine::Vec2 feet, const PlayerController& controller) const {
    if (!controller.holdingWall() || want.jump) return want;
    if (ceilingOver(feet.x, feet.y) > feet.y + kHeight + 1.5f) want.jump = true;
    else want.axis = 0;
    return want;
}

// With a jetpack: hold the thrust and aim for the column with the most room above.
BotIntent BotPlanner::fly(engine::Vec2 feet) const {
    float bestX = feet.x, bestRoom = -std::numeric_limits<float>::infinity();
    for (float x = -kShaftHalfWidth; x <= kShaftHalfWidth + 1e-3f; x += 0.5f) {
        const float ceiling = around_.ceilingAbove(x - 0.3f, x + 0.3f, feet.y + kHeight, feet.y + 2 * kSight);
        const float room = ceiling - feet.y - 0.2f * std::fabs(x - feet.x);
        if (room > bestRoom) bestRoom = room, bestX = x;
    }
    BotIntent want;
    want.axis = std::fabs(bestX - feet.x) > 0.15f ? sign(bestX - feet.x) : 0;
    want.holdJump = true;
    return want;
}

// A block landing on the character while it stands on the ground crushes it.
// The block on its way down over the character that reaches the head first
// decides: the time until it gets there against the time to run out from
// under it. When running would be too late, or both sides are closed, jump:
// a rising character strikes the block instead. In the air nothing crushes
// yet, so there it steers to come down beside the block.
std::optional<BotIntent> BotPlanner::dodge(engine::Vec2 feet, bool grounded, engine::Vec2 velocity, float now) {
    const float head = feet.y + kHeight;
    const float left = feet.x - kDodgeReach, right = feet.x + kDodgeReach;
    const auto untilHead = [&](const BotBox& b) {
        return (b.min.y - head) / std::max(b.fallSpeed - std::max(velocity.y, 0.0f), 0.5f);
    };
    const BotBox* threat = nullptr;
    for (const BotBox& b : around_.boxes()) {
        if (!b.falling || b.max.x <= left || b.min.x >= right) continue;
        if (b.min.y < head - 0.2f || b.min.y > head + kSight) continue;
        if (!threat || untilHead(b) < untilHead(*threat)) threat = &b;
    }
    const float wasDodging = dodgeAxis_;
    dodgeAxis_ = 0;
    if (!threat) return std::nullopt;
    const float untilHit = untilHead(*threat);
    const float outLeft = right - threat->min.x, outRight = threat->max.x - left;  // run to clear it
    // Only a way out that is clear all along counts: a side met half-way
    // would stop the character under the block.
    const bool leftOpen = walkable(feet, feet.x - outLeft) && feet.x - outLeft > -kShaftHalfWidth;
    const bool rightOpen = walkable(feet, feet.x + outRight) && feet.x + outRight < kShaftHalfWidth;
    float away = 0, run = 1e9f;
    if (leftOpen && outLeft < run) away = -1, run = outLeft;
    if (rightOpen && outRight < run) away = 1, run = outRight;
    // Boxed in, there is no running: the jump is all there is.
    const float runTime = away != 0 ? run / kRunSpeed : 0;
    if (untilHit > runTime + kDodgeSlack + 0.4f) return std::nullopt;  // not yet: it may still land elsewhere
    BotIntent want;
    // Straight up is straight into it: jump toward the nearer way out, onto
    // whatever closes it, and in the air keep to the side already taken.
    const float hop = away != 0 ? away : wasDodging != 0 ? wasDodging : (outLeft < outRight ? -1.0f : 1.0f);
    if (away != 0 && untilHit > runTime + kDodgeSlack) {
        want.axis = away;
    } else {
        want.jump = grounded;
        want.axis = hop;
    }
    if (!grounded) want.axis = hop;
    dodgeAxis_ = want.axis;
    dodged_ = Dodged{*threat, now + kSettleSeconds};
    return want;
}

// Just out of a falling block's column, the plan would often step straight
// back in (the spot it climbs to lies under the block), and the next frame
// dodge out again: to and fro at the column's edge until the block lands on
// the head. So its column stays closed until it has lain still a moment.
BotIntent BotPlanner::keepOut(BotIntent want, engine::Vec2 feet, float now) {
    if (!dodged_) return want;
    for (const BotBox& b : around_.boxes()) {
        const BotBox& last = dodged_->block;
        const bool same = std::fabs(b.min.x - last.min.x) < 0.4f && std::fabs(b.max.x - last.max.x) < 0.4f &&
                          b.min.y <= last.min.y + 0.1f && b.min.y > last.min.y - kSight;
        if (!same) continue;
        if (b.falling) dodged_->until = now + kSettleSeconds;
        dodged_->block = b;
        break;
    }
    if (now > dodged_->until) {
        dodged_.reset();
        return want;
    }
    const BotBox& b = dodged_->block;
    const float ahead = feet.x + want.axis * kLookAhead;
    const bool inside = feet.x > b.min.x - kDodgeReach && feet.x < b.max.x + kDodgeReach;
    const bool entering = ahead > b.min.x - kDodgeReach && ahead < b.max.x + kDodgeReach;
    // Only a block over the head: one that came to rest underfoot is ground.
    if (want.axis != 0 && !inside && entering && b.min.y > feet.y + 0.5f) {
        want.axis = 0;
        want.jump = false;
    }
    return want;
}

// A falling block sweeps its column down to where it will rest: a spot in
// that path is taken before the character gets there, or crushes it there.
bool BotPlanner::inLandingPath(const BotBox& area) const {
    return std::any_of(around_.boxes().begin(), around_.boxes().end(), [&area](const BotBox& b) {
        return b.falling && BotBox{{b.min.x, b.landsAt}, b.max}.overlaps(area, 0.01f);
    });
}

void BotPlanner::collectSpots(engine::Vec2 feet, std::vector<Spot>& out) const {
    constexpr float kGroundSensorHalfWidth = 0.18f;  // the sensor under the feet
    constexpr float kColumnStep = 0.25f;
    // The columns it can walk to along its level; the room over each is
    // found when a spot near enough asks for it.
    constexpr float kUnasked = std::numeric_limits<float>::quiet_NaN();
    std::vector<Column> columns{{feet.x, kUnasked}};
    for (float dir : {-1.0f, 1.0f})
        for (float x = feet.x + dir * kColumnStep; std::fabs(x) <= kShaftHalfWidth && walkable(feet, x); x += dir * kColumnStep)
            columns.push_back({x, kUnasked});

    for (const BotBox& b : around_.boxes()) {
        if (!b.standable || b.falling) continue;
        if (b.max.y - feet.y < kLeastGain || b.min.y - feet.y > kMostGain) continue;
        const float from = b.min.x + 0.15f, to = b.max.x - 0.15f;
        const float step = to > from ? (to - from) / std::ceil((to - from) / 0.35f) : 1;
        for (float x = to > from ? from : 0.5f * (b.min.x + b.max.x); x <= std::max(from, to) + 1e-3f; x += step) {
            // On a tilted block the feet rest on its highest point under
            // them; where that is a corner beside a steep face, the ground
            // sensor hangs clear of the block, and the character, never
            // grounded, slides off and cannot jump.
            const std::optional<BotSpan> under = b.over(x - kHalfWidth, x + kHalfWidth);
            if (!under) continue;
            const float top = under->high, gain = top - feet.y;
            if (gain < kLeastGain || gain > kMostGain) continue;
            const std::optional<BotSpan> sensed = b.over(x - kGroundSensorHalfWidth, x + kGroundSensorHalfWidth);
            if (!sensed || sensed->high < under->high - 0.04f) continue;
            const BotBox room = roomOn({x, top});
            if (!around_.isFree(room) || inLandingPath(room)) continue;
            const std::optional<float> takeoff = takeoffFor({x, top}, columns, feet.y);
            if (!takeoff) continue;  // no open column to rise along from here
            Spot s{{x, top}, b, *takeoff, 0};
            // Height beyond one jump is worth no more than a jump: a spot a jump
            // away beats one that needs a climb up a side.
            s.score = std::min(gain, kJumpReach) - (gain > kJumpReach ? kClimbPenalty : 0) -
                      kDistanceCost * std::fabs(x - feet.x) - (shunned(b) ? 100 : 0);
            out.push_back(s);
        }
    }
}

BotBox BotPlanner::roomOn(engine::Vec2 at) {
    return BotBox{{at.x - kHalfWidth - 0.05f, at.y + 0.02f}, {at.x + kHalfWidth + 0.05f, at.y + kHeight + kHeadroom}};
}

// Where to rise to get onto a spot: the column nearest to it, among those it
// can walk to, that is open from the feet to above the spot, with the way
// across from it to the spot clear at the spot's height.
std::optional<float> BotPlanner::takeoffFor(engine::Vec2 at, const std::vector<Column>& columns, float feetY) const {
    constexpr float kMostAcross = 2.5f;  // what a jump carries sideways above its takeoff
    const float needed = at.y + kHeight + 0.1f;
    std::optional<float> best;
    float bestAcross = kMostAcross;
    for (const Column& c : columns) {
        const float across = std::fabs(c.x - at.x);
        if (across >= bestAcross) continue;
        if (std::isnan(c.ceiling)) c.ceiling = ceilingOver(c.x, feetY);
        if (c.ceiling < needed) continue;
        const BotBox way{{std::min(c.x, at.x) - kHalfWidth, at.y + 0.05f}, {std::max(c.x, at.x) + kHalfWidth, needed}};
        if (across > 0.05f && !around_.isFree(way)) continue;
        best = c.x;
        bestAcross = across;
    }
    return best;
}

// Nothing stands in the way at the feet's level between the character and x.
bool BotPlanner::walkable(engine::Vec2 feet, float x) const {
    if (std::fabs(x - feet.x) <= kHalfWidth) return true;
    const float near = feet.x + sign(x - feet.x) * kHalfWidth;
    const BotBox path{{std::min(near, x), feet.y + 0.15f}, {std::max(near, x), feet.y + kHeight + kHeadroom}};
    return around_.isFree(path);
}

// The best spot, chosen while standing or holding on (in the air every spot
// would seem nearer than it is); the one being climbed to stays unless
// another is clearly better, or it is gone.
void BotPlanner::chooseSpot(engine::Vec2 feet, bool settled) {
    // In the air the aim holds as long as the spot is still there and free:
    // re-aiming on the way up only sends it to and fro.
    if (!settled && spot_ && around_.isFree(roomOn(spot_->at)) && stillThere(spot_->block)) return;
    std::vector<Spot> spots;
    collectSpots(settled || !spot_ ? feet : engine::Vec2{feet.x, footing_}, spots);
    if (settled) footing_ = feet.y;
    const Spot* best = nullptr;
    const Spot* current = nullptr;
    for (const Spot& s : spots) {
        if (!best || s.score > best->score) best = &s;
        if (spot_ && std::fabs(s.at.x - spot_->at.x) < 0.2f && std::fabs(s.at.y - spot_->at.y) < 0.05f) current = &s;
    }
    if (!best || best->score < kHopelessScore) {
        spot_.reset();
        return;
    }
    if (current && current->score + kKeepBonus >= best->score) spot_ = *current;
    else spot_ = *best;
}

bool BotPlanner::stillThere(const BotBox& block) const {
    return std::any_of(around_.boxes().begin(), around_.boxes().end(), [&block](const BotBox& b) {
        return !b.falling && b.overlaps(block, 0.05f) && std::fabs(b.max.y - block.max.y) < 0.1f;
    });
}

BotIntent BotPlanner::climbTo(const Spot& spot, engine::Vec2 feet, engine::Vec2 velocity,
                                         const PlayerController& controller) {
    // Under something lower than the spot (its own block, an overhang), a
    // jump only bumps the underside: first over to the takeoff beside it.
    const bool capped = ceilingOver(feet.x, feet.y) < spot.at.y + kHeight + 0.1f;
    const float aim = capped ? spot.takeoff : spot.at.x;
    BotIntent want;
    const float dx = aim - feet.x;
    want.axis = steer(dx, velocity.x);

    blockedFrames_ = (controller.grounded && want.axis != 0 && std::fabs(velocity.x) < 0.3f) ? blockedFrames_ + 1 : 0;
    if (controller.grounded) {
        // On the way to the takeoff a jump only gets over what is in the way.
        const bool close = !capped && std::fabs(spot.at.x - feet.x) < kJumpWindow;
        // A jump into a falling block only knocks it back up, to land on the head.
        want.jump = (close || (!capped && controller.touchingWall) || blockedFrames_ > 5) && !fallingOver(feet);
    } else if (!capped) {
        // Sliding down or holding on to a side: jump off it, still pushing toward the spot.
        const bool onSide = controller.holdingWall() || (controller.touchingWall && velocity.y < 0);
        want.jump = onSide && spot.at.y > feet.y - 0.3f;
    }
    return want;
}

float BotPlanner::ceilingOver(float x, float feetY) const {
    return around_.ceilingAbove(x - kHalfWidth, x + kHalfWidth, feetY + kHeight - 0.05f, feetY + 2 * kSight);
}

// Nothing higher in reach. Boxed in (a ceiling close above and no way to
// either side): korvo down through the block underfoot. Otherwise keep
// moving toward the roomier side and hop, which finds the blocks that land
// meanwhile and shakes it off any edge it hangs on; but never hop into a
// block on its way down, which would only break it.
BotIntent BotPlanner::escape(engine::Vec2 feet, bool grounded) const {
    BotIntent want;
    const bool boxedIn = ceilingOver(feet.x, feet.y) < feet.y + 3 && sideBlocked(feet, -1) && sideBlocked(feet, 1);
    if (grounded && boxedIn) {
        want.korvo = true;
        return want;
    }
    want.axis = sideBlocked(feet, 1) ? -1.0f : sideBlocked(feet, -1) ? 1.0f : (feet.x > 0 ? -1.0f : 1.0f);
    want.jump = grounded && !fallingOver(feet);
    return want;
}

bool BotPlanner::fallingOver(engine::Vec2 feet) const {
    return std::any_of(around_.boxes().begin(), around_.boxes().end(), [feet](const BotBox& b) {
        return b.falling && b.max.x > feet.x - 1 && b.min.x < feet.x + 1 && b.min.y > feet.y;
    });
}

bool BotPlanner::sideBlocked(engine::Vec2 feet, float direction) const {
    const float near = feet.x + direction * (kHalfWidth + 0.02f);
    const float far = feet.x + direction * (kHalfWidth + 0.6f);
    const BotBox side{{std::min(near, far), feet.y + 0.1f}, {std::max(near, far), feet.y + kHeight - 0.1f}};
    return !around_.isFree(side);
}

// A spot that has not brought any new height for a while is given up for a
// while, so the bot tries another way up.
void BotPlanner::watchProgress(engine::Vec2 feet, float now) {
    if (feet.y > bestHeight_ + 0.1f) {
        bestHeight_ = feet.y;
        lastProgress_ = now;
    }
    std::erase_if(shunned_, [now](const Shunned& s) { return s.until <= now; });
    if (spot_ && now - lastProgress_ > kStuckSeconds) {
        shunned_.push_back({spot_->block, now + kShunSeconds});
        spot_.reset();
        lastProgress_ = now;
        bestHeight_ = feet.y;  // measure afresh from here
    }
}

bool BotPlanner::shunned(const BotBox& block) const {
    return std::any_of(shunned_.begin(), shunned_.end(), [&block](const Shunned& s) {
        return s.block.overlaps(block, 0.05f) && std::fabs(s.block.max.y - block.max.y) < 0.3f;
    });
}

}  // namespace quimbly
