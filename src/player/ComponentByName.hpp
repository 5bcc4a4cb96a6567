#pragma once
// Reaching a component through its registered class name, for calls the
// character makes into a class of another subsystem through the operations
// that class names in its field table (the lava block's reaction to the
// character's feet).
#include <string_view>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Entity.hpp"

namespace component_by_name {

// The first live component on `entity` registered as `typeName`, or nullptr.
inline engine::Component* find(const engine::Entity& entity, std::string_view typeName) {
    for (const auto& c : entity.components())
        if (c->alive() && c->type() && c->type()->name == typeName) return c.get();
    return nullptr;
}

// Calls the operation `op` that the component's class names in its field
// table; false when there is no such component or operation.
inline bool call(const engine::Entity& entity, std::string_view typeName, std::string_view op) {
    engine::Component* c = find(entity, typeName);
    const engine::OperationEntry* entry = c ? c->type()->fields.findOperation(op) : nullptr;
    if (!entry) return false;
    entry->call(*c);
    return true;
}

}  // namespace component_by_name
