/*
 * Sets the lava entity's height on each tick. While the character lives, two clocks advance, the
 * schedule turns them into a speed and the rise applies it; then the catch-up lifts lava that
 * lags, and sleepers now below the surface get their ticks back. Waking comes last so that it sees
 * the height after both moves. Disabling or destroying the component releases the remaining
 * sleepers, since its own ticks would no longer do so.
 */
#include "world/riseUp.hpp"

#include <algorithm>

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/PlayerController.hpp"
#include "world/CubesFalling.hpp"
#include "world/DieOnLava.hpp"
#include "world/WorldTags.hpp"

namespace {

// Within this distance below the camera's middle the lava is on screen and slows down.
constexpr float kSlowBelowCamera = 14;
constexpr float kSlowFactor = 0.25f;

}  // namespace

void riseUp::fields(engine::Fields<riseUp>& f) {
    f.field("lavaSpeedAtTime", &riseUp::lavaSpeedAtTime);
    f.field("minDistanceFromTop", &riseUp::minDistanceFromTop);
}

void riseUp::onStart() { playerObject = scene().findWithTag(Korvo::worldTags().player); }

// While the character is dead the schedule's clock and the rise stand still;
// the catch-up acts all the same.
void riseUp::onTick(float dt) {
    if (!characterIsDead()) {
        timeInGame += dt;
        timeInSection += dt;
        followSchedule();
        rise(dt);
    }
    catchUp();
    wakeSubmerged();
}

void riseUp::onDisable() { wakeAll(); }

void riseUp::onDestroy() { wakeAll(); }

void riseUp::wakeWhenAbove(float height, DieOnLava& sleeper) { sleepers_.emplace(height, engine::Ref<DieOnLava>(&sleeper)); }

void riseUp::wakeSubmerged() {
    if (sleepers_.empty()) return;
    const engine::Entity* lava = scene().findWithTag(Korvo::worldTags().lava);
    if (!lava) return;
    const float surface = lava->position().y;
    // The map is sorted by height, so the loop can stop at the first sleeper not yet covered. With
    // sleepers at 5, 8 and 12 and the surface at 8, only the one at 5 wakes.
    while (!sleepers_.empty() && surface > sleepers_.begin()->first) {
        if (DieOnLava* d = sleepers_.begin()->second.get()) d->setTicking(true);
        sleepers_.erase(sleepers_.begin());
    }
}

void riseUp::wakeAll() {
    for (auto& [height, sleeper] : sleepers_)
        if (DieOnLava* d = sleeper.get()) d->setTicking(true);
    sleepers_.clear();
}

bool riseUp::characterIsDead() const {
    const engine::Entity* character = playerObject.get();
    const auto* controller = character ? character->get<PlayerController>() : nullptr;
    // With no character, or one without a controller, this is false and the lava keeps rising.
    return controller && controller->playerIsDead;
}

// At most one point is passed a frame; after the last one the speed stays.
void riseUp::followSchedule() {
    if (i < 0 || i >= static_cast<int>(lavaSpeedAtTime.size())) return;
    const speedAtTime& p = lavaSpeedAtTime[static_cast<size_t>(i)];
    if (timeInGame < p.time) {
        const float span = p.time - previousTime;
        const float fraction = span > 0 ? std::clamp(timeInSection / span, 0.0f, 1.0f) : 1.0f;
        // Between points (10, 2) and (20, 6), 5 seconds into the section give a fraction of 0.5
        // and a speed of 4.
        currentSpeed = prevSpeed + (p.speed - prevSpeed) * fraction;
        return;
    }
    prevSpeed = p.speed;
    previousTime = p.time;
    timeInSection = 0;
    currentSpeed = p.speed;
    ++i;
}

void riseUp::rise(float dt) {
    engine::Vec3 at = entity().position();
    const engine::Entity* camera = scene().findWithTag(Korvo::worldTags().mainCamera);
    const bool onScreen = camera && at.y > camera->position().y - kSlowBelowCamera;
    at.y += currentSpeed * (onScreen ? kSlowFactor : 1.0f) * dt;
    entity().setPosition(at);
}

void riseUp::catchUp() {
    const engine::Entity* levelManager = scene().findWithTag(Korvo::worldTags().levelManager);
    const auto* spawner = levelManager ? levelManager->get<CubesFalling>() : nullptr;
    if (!spawner) return;
    float top = spawner->stackHeight;
    if (const engine::Entity* character = playerObject.get()) top = std::min(top, character->position().y);
    engine::Vec3 at = entity().position();
    // This only ever lifts the lava: with a top of 300, a limit of 100 and lava at 150, it moves
    // to 200.
    if (minDistanceFromTop < top - at.y) {
        at.y = top - minDistanceFromTop;
        entity().setPosition(at);
    }
}
