#pragma once
// The coins a hazard knocks out of the character: they burst from a box one
// after another, each a little further out than the last, and each is thrown
// with its own push.
#include "platform/render/Bounds.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {
class Scene;
}

namespace Korvo {

struct CoinThrow {
    float forceXLeft = 500, forceXRight = 500;  // horizontal push from -left to +right
    float forceYMin = 500, forceYMax = 4000;    // upward push
};

// Spawns `count` copies of `coin` from the middle of `from`: each moves the
// spawn point by up to half the box's half-width to either side and up to
// half its half-height upward, so the coins rise in a loose column.
void sprayCoins(engine::Scene& scene, const engine::Bounds& from, int count, const engine::TemplateRef& coin,
                const CoinThrow& push);

// The run's coins taken by a hazard: a draw from `lostMin` up to `lostMax` - 1,
// no more than the run holds. Returns how many were taken (0 without a game
// manager, whose entity is named "GameManager").
int takeRunCoins(engine::Scene& scene, int lostMin, int lostMax);

}  // namespace Korvo
