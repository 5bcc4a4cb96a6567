/*
 * Folds the enabled renderers' own world boxes into one.
 */
#include "platform/render/RenderedBounds.hpp"

#include <vector>

#include "platform/render/Renderer.hpp"
#include "platform/scene/Entity.hpp"

namespace engine {

Bounds renderedBoundsOf(const Entity& entity) {
    std::vector<Renderer*> renderers;
    entity.getAllInChildren(renderers);
    bool any = false;
    Bounds box{entity.position(), {}};
    for (const Renderer* r : renderers) {
        if (!r->enabled()) continue;
        // The first box replaces the placeholder, which would otherwise stretch the result to the
        // entity's position.
        if (!any) box = r->renderedBounds();
        else box.encapsulate(r->renderedBounds());
        any = true;
    }
    return box;
}

}  // namespace engine
