/*
 * Keeps component types by name: insert files a new type in an owning list and a name index, which
 * all and find read back.
 */
#include "platform/scene/ComponentRegistry.hpp"

#include <algorithm>

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType& ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    // The type lives on the heap, so this reference and the index's pointers survive the move and
    // later growth of the list.
    const ComponentType& ref = *type;
    byName_.emplace(ref.name, &ref);
    types_.push_back(std::move(type));
    return ref;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& t : types_) out.push_back(t.get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

}  // namespace engine
