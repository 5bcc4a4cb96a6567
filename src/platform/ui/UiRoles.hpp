#pragma once
// The interface's view of an entity's components: its layout rectangle and
// its elements. The walks over the interface tree ask this for every entity
// on every hit test, so the answer for each component class is worked out
// once (a dynamic_cast per class, not per component and call).
#include "platform/scene/Entity.hpp"
#include "platform/ui/UiElement.hpp"
#include "platform/ui/UiRect.hpp"

namespace engine {

// The component as an interface element, or nullptr.
UiElement* asUiElement(Component& component);
// The entity's first live UiRect, or nullptr.
const UiRect* uiRectOf(const Entity& entity);

// Calls f(UiElement&) for each of the entity's enabled elements, in component order.
template <class F>
void forEachElement(const Entity& entity, F&& f) {
    for (const auto& c : entity.components())
        if (UiElement* e = asUiElement(*c); e && e->isActiveAndEnabled()) f(*e);
}

}  // namespace engine
