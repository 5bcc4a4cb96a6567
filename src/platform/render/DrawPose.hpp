#pragma once
// Where an entity is drawn: its world pose, reduced to what a flat shape
// facing the camera needs. Turns about x and y fold a shape over (a model
// turned by 180 degrees about y faces the other way), so they become the
// signs and squash of the scale.
#include "platform/math/Math.hpp"
#include "platform/render/Affine2.hpp"

namespace engine {

class Entity;

struct DrawPose {
    Vec2 position;
    float z = 0;
    float rotation = 0;  // degrees about z
    Vec2 scale{1, 1};    // world scale with the folds of x and y turns

    // Entity space (scaled, turned, moved) to world x, y.
    Affine2 toWorld() const;
};

// The pose that game logic sees: the entity's real world transform.
DrawPose realPoseOf(const Entity& entity);

}  // namespace engine
