/*
 * Looks at the entity's own renderer first; a missing or disabled one leads to the combined bounds
 * of the subtree.
 */
#include "world/DrawnBounds.hpp"

#include "platform/render/RenderedBounds.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Entity.hpp"

namespace Korvo {

engine::Bounds drawnBoundsOf(const engine::Entity& entity) {
    if (const auto* own = entity.get<engine::Renderer>(); own && own->enabled()) return own->renderedBounds();
    return engine::renderedBoundsOf(entity);
}

}  // namespace Korvo
