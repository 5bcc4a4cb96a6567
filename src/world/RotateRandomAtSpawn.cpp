/*
 * Draws one turn per axis and sets all three as the local rotation, replacing the one the entity
 * was placed with; an axis left off ends at 0.
 */
#include "world/RotateRandomAtSpawn.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Random.hpp"

void RotateRandomAtSpawn::fields(engine::Fields<RotateRandomAtSpawn>& f) {
    f.field("rotateX", &RotateRandomAtSpawn::rotateX);
    f.field("rotateY", &RotateRandomAtSpawn::rotateY);
    f.field("rotateZ", &RotateRandomAtSpawn::rotateZ);
    f.field("rotateYCoin", &RotateRandomAtSpawn::rotateYCoin);
}

namespace {
// The upper bound is exclusive, so the draw is 0 to 3 and the turn 0, 90, 180 or 270 degrees.
float quarterTurns(engine::Random& random, bool on) { return on ? 90.0f * static_cast<float>(random.range(0, 4)) : 0.0f; }
}  // namespace

void RotateRandomAtSpawn::onStart() {
    engine::Random& random = scene().random();
    const float x = quarterTurns(random, rotateX);
    float y = quarterTurns(random, rotateY);
    const float z = quarterTurns(random, rotateZ);
    if (rotateYCoin) y += random.range(0.0f, 4.0f) * 90.0f;
    entity().setLocalEulerAngles({x, y, z});
}
