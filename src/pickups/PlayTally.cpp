/*
 * Reaches the tally through the entity named "GameManager", looking it up afresh on each call.
 */
#include "pickups/PlayTally.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

PlayTally* PlayTally::of(const engine::Scene& scene) {
    engine::Entity* holder = scene.find("GameManager");
    return holder ? holder->get<PlayTally>() : nullptr;
}
