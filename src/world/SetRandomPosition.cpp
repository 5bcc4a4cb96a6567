/*
 * Reads the local position once, changes the coordinates whose flags are on and writes it back, so
 * the others, and z, keep their placed values.
 */
#include "world/SetRandomPosition.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Random.hpp"

void SetRandomPosition::fields(engine::Fields<SetRandomPosition>& f) {
    f.field("randomPosX", &SetRandomPosition::randomPosX);
    f.field("randomPosY", &SetRandomPosition::randomPosY);
    f.field("randomAddY", &SetRandomPosition::randomAddY);
    f.field("xMin", &SetRandomPosition::xMin);
    f.field("xMax", &SetRandomPosition::xMax);
    f.field("yMin", &SetRandomPosition::yMin);
    f.field("yMax", &SetRandomPosition::yMax);
    f.field("yAdd", &SetRandomPosition::yAdd);
}

void SetRandomPosition::onStart() {
    engine::Random& random = scene().random();
    engine::Vec3 p = entity().localPosition();
    if (randomPosX) p.x = random.range(xMin, xMax);
    if (randomPosY) p.y = random.range(yMin, yMax);
    // Comes after the y draw so that both can apply: yMin 2, yMax 4 and yAdd 1 put y between 2 and
    // 5.
    if (randomAddY) p.y += random.range(0.0f, yAdd);
    entity().setLocalPosition(p);
}
