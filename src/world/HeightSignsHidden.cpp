/*
 * Looks for the component on the entity itself first, then climbs parent by parent.
 */
#include "world/HeightSignsHidden.hpp"

#include "platform/scene/Entity.hpp"

bool HeightSignsHidden::covers(const engine::Entity& entity) {
    for (const engine::Entity* e = &entity; e; e = e->parent())
        if (e->get<HeightSignsHidden>()) return true;
    return false;
}
