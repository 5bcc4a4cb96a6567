#include "platform/ui/UiRoles.hpp"

#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Roles {
    bool element = false;
    bool rect = false;
};

// What a component class is, by its type_info. A class's answer never
// changes, so the memo is safe to share; a class seen through a second
// type_info object (another shared library) is simply worked out again.
// A game has a few dozen component classes, so a flat list is the quickest to search.
Roles rolesOf(const Component& c) {
    static std::vector<std::pair<const std::type_info*, Roles>> known;
    const std::type_info* type = &typeid(c);
    for (const auto& [t, roles] : known)
        if (t == type) return roles;
    const Roles roles{dynamic_cast<const UiElement*>(&c) != nullptr, dynamic_cast<const UiRect*>(&c) != nullptr};
    known.emplace_back(type, roles);
    return roles;
}

}  // namespace

UiElement* asUiElement(Component& component) {
    return rolesOf(component).element ? static_cast<UiElement*>(&component) : nullptr;
}

const UiRect* uiRectOf(const Entity& entity) {
    for (const auto& c : entity.components())
        if (c->alive() && rolesOf(*c).rect) return static_cast<const UiRect*>(c.get());
    return nullptr;
}

}  // namespace engine
