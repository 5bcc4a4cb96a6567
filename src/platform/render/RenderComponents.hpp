#pragma once
// Makes the drawing components known to scene data by their class names:
// "Camera", "ShapeRenderer", "SpriteRenderer", "ParticleEffect", "Animator".
namespace engine {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
