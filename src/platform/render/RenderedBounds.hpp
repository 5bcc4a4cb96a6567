#pragma once
// The world-space box around everything an entity draws: its own renderers
// and those of its children, enabled ones on active entities.
#include "platform/render/Bounds.hpp"

namespace engine {

class Entity;

// With nothing drawn, a box of no size at the entity's position.
Bounds renderedBoundsOf(const Entity& entity);

}  // namespace engine
