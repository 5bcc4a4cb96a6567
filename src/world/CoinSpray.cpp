/*
 * Throws coins out of a box and takes coins from the run's count. The two functions are
 * independent: spraying does not change the count, and taking spawns nothing.
 */
#include "world/CoinSpray.hpp"

#include <algorithm>

#include "core/GameManager.hpp"
#include "pickups/PlayTally.hpp"
#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Random.hpp"

namespace Korvo {

void sprayCoins(engine::Scene& scene, const engine::Bounds& from, int count, const engine::TemplateRef& coin,
                const CoinThrow& push) {
    if (!coin || count <= 0) return;
    engine::Random& random = scene.random();
    const float hx = from.extents.x / 2, hy = from.extents.y / 2;
    engine::Vec3 at = from.center;
    for (int i = 0; i < count; ++i) {
        // The point carries over between coins, so the offsets add up; upward steps start at 0, so
        // no coin starts lower than the one before.
        at.x += random.range(-hx, hx);
        at.y += random.range(0.0f, hy);
        engine::Entity* spawned = scene.spawn(coin, at);
        const engine::Vec2 force{random.range(-push.forceXLeft, push.forceXRight),
                                 random.range(push.forceYMin, push.forceYMax)};
        if (auto* body = spawned ? spawned->get<engine::Body>() : nullptr) body->addForce(force);
    }
}

int takeRunCoins(engine::Scene& scene, int lostMin, int lostMax) {
    if (!scene.find("GameManager")) return 0;
    const int drawn = scene.random().range(lostMin, lostMax);
    // A draw of 12 with 5 coins held takes 5; the outer max keeps a negative draw from adding
    // coins.
    const int taken = std::max(0, std::min(drawn, GameManager::coins));
    GameManager::coins -= taken;
    if (PlayTally* tally = PlayTally::of(scene)) tally->coinsLost += taken;
    return taken;
}

}  // namespace Korvo
