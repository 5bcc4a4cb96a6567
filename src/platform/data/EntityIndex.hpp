#pragma once
// The tree of one file while it is compiled: who is whose child and which
// components each entity carries, so that "@A/B:Type" references resolve to
// indexes before anything is instantiated.
//
// In a scene a path starts at a root entity's name; in a template it starts
// below the template's root, and "@" alone is the root. Two siblings may share
// a name, but a path through them is ambiguous and rejected.
#include <string>
#include <vector>

#include "platform/data/Blueprint.hpp"
#include "platform/data/RefText.hpp"

namespace engine {

class Component;
class Prototypes;
struct ComponentType;
struct Where;

class EntityIndex {
public:
    EntityIndex(Blueprint& blueprint, bool templateScope) : bp_(blueprint), templateScope_(templateScope) {}

    int addNode(int parent);
    int addComponent(int node, const ComponentType& type);
    // Copies a compiled template in; returns its root's index.
    int append(const Blueprint& other, int parent);

    // Names from the top ("Player/GroundCheck"), for messages.
    std::string pathOf(int node) const;

    // Each fails at `where`, quoting `text`, when the reference names nothing.
    int findEntity(const RefText& ref, const std::string& text, const Where& where) const;
    // The first component of `ref.type` on the node (any type when not given)
    // that `accept` takes; `wanted` names the field's type for messages.
    int findComponent(int node, const RefText& ref, const std::string& text, bool (*accept)(const Component&),
                      const std::string& wanted, Prototypes& prototypes, const Where& where) const;
    const ComponentType& typeOf(int component) const { return *bp_.components[component].type; }

private:
    void indexNode(int node);
    const std::vector<int>& childrenOf(int node) const { return node < 0 ? roots_ : children_[node]; }

    Blueprint& bp_;
    bool templateScope_;
    std::vector<int> roots_;
    std::vector<std::vector<int>> children_;      // per node, in file order
    std::vector<std::vector<int>> componentsOf_;  // per node, in entity order
};

}  // namespace engine
