#pragma once
// The box a block or tile shows: its own renderer's when it has an enabled
// one, so that decorations on its children do not stretch it; otherwise
// everything drawn on it and below it.
#include "platform/render/Bounds.hpp"

namespace engine {
class Entity;
}

namespace Korvo {

engine::Bounds drawnBoundsOf(const engine::Entity& entity);

}  // namespace Korvo
