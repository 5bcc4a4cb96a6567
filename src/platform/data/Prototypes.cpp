/*
 * Makes a type's component on first request, then returns that same one afterwards.
 */
#include "platform/data/Prototypes.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace engine {

const Component& Prototypes::of(const ComponentType& type) {
    auto& slot = made_[&type];
    if (!slot) slot = type.make();
    return *slot;
}

}  // namespace engine
