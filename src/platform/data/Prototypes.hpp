#pragma once
// One made component of each type, so that loading can ask a component
// field's `accept` whether a referenced component's type fits it.
#include <memory>
#include <unordered_map>

#include "platform/scene/Component.hpp"

namespace engine {

struct ComponentType;

class Prototypes {
public:
    const Component& of(const ComponentType& type);

private:
    std::unordered_map<const ComponentType*, std::unique_ptr<Component>> made_;
};

}  // namespace engine
