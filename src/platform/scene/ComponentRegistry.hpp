#pragma once
// The component types that scene data may name, each with its field table.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

struct ComponentType {
    std::string name;
    uint32_t hooks = 0;
    FieldList fields;
    std::function<std::unique_ptr<Component>()> make;
    void* (*self)(Component*) = nullptr;  // the component as its own class, for field setters
};

class ComponentRegistry {
public:
    static ComponentRegistry& global();

    // Registers T under `name` (its class name in scene data). T may declare
    // `static void fields(engine::Fields<T>&)`.
    template <class T>
    const ComponentType& add(std::string name) {
        if (const ComponentType* existing = find(name)) return *existing;  // first registration wins
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->hooks = hookBitsOf<T>();
        if constexpr (requires(Fields<T>& f) { T::fields(f); }) {
            Fields<T> f(type->fields);
            T::fields(f);
        }
        type->make = [] { return std::make_unique<T>(); };
        type->self = [](Component* c) -> void* { return static_cast<T*>(c); };
        registeredTypeOf<T> = type.get();
        return insert(std::move(type));
    }

    const ComponentType* find(std::string_view name) const;
    std::vector<const ComponentType*> all() const;

private:
    const ComponentType& insert(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, const ComponentType*> byName_;
};

}  // namespace engine
