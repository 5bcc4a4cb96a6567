/*
 * Adds the drawing component types to the caller's registry, each under a string literal kept
 * apart from the type, so renaming a class does not change the name it is registered under.
 */
#include "platform/render/RenderComponents.hpp"

#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<ShapeRenderer>("ShapeRenderer");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<ParticleEffect>("ParticleEffect");
    registry.add<Animator>("Animator");
}

}  // namespace engine
