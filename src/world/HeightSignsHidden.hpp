#pragma once
// On a background holder, this keeps the height signs of every tile the
// column grows out of sight: a screen that only shows the shaft (the title)
// has no height to tell. Each sign hides itself when it finds this on an
// ancestor, so a tile never draws a sign for a frame before it hides.
#include "platform/scene/Component.hpp"

namespace engine {
class Entity;
}

class HeightSignsHidden : public engine::Component {
public:
    // Whether `entity` or one of its ancestors carries a HeightSignsHidden.
    static bool covers(const engine::Entity& entity);
};
