/*
 * Compares the height with the limit on every tick.
 */
#include "world/BrokenRubble.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

void BrokenRubble::onTick(float /*dt*/) {
    if (entity().position().y < kGoneBelow) scene().destroy(entity());
}
