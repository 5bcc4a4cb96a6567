/*
 * Grows a blueprint's nodes and components while keeping lists of children and components by node
 * index, then resolves parsed references through those lists. Nodes come in through addNode or
 * append, and both call indexNode, which keeps the lists as long as the node array. findEntity
 * walks names down the tree and findComponent picks a component on one node. Both see just what
 * has been added so far, so a file's whole tree should be in place before its references are
 * resolved.
 */
#include "platform/data/EntityIndex.hpp"

#include "platform/data/Prototypes.hpp"
#include "platform/data/Where.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace engine {

// Must run once per node in ascending order, parents first: the new list slots land at position
// `node` only then, and the parent's slot must already exist.
void EntityIndex::indexNode(int node) {
    children_.emplace_back();
    componentsOf_.emplace_back();
    const int parent = bp_.nodes[node].parent;
    (parent < 0 ? roots_ : children_[parent]).push_back(node);
}

int EntityIndex::addNode(int parent) {
    const int node = static_cast<int>(bp_.nodes.size());
    bp_.nodes.emplace_back();
    bp_.nodes.back().parent = parent;
    indexNode(node);
    return node;
}

int EntityIndex::addComponent(int node, const ComponentType& type) {
    const int index = static_cast<int>(bp_.components.size());
    bp_.components.push_back({node, &type, nullptr, 0, 0});
    componentsOf_[node].push_back(index);
    return index;
}

int EntityIndex::append(const Blueprint& other, int parent) {
    // The old sizes mark where the copy begins: with 3 nodes before and 2 copied in, nodes 3 and 4
    // get indexed. Nodes go before components, because a component is filed in its node's slot.
    const size_t firstNode = bp_.nodes.size();
    const size_t firstComponent = bp_.components.size();
    const int root = bp_.append(other, parent);
    for (size_t i = firstNode; i < bp_.nodes.size(); ++i) indexNode(static_cast<int>(i));
    for (size_t i = firstComponent; i < bp_.components.size(); ++i)
        componentsOf_[bp_.components[i].node].push_back(static_cast<int>(i));
    return root;
}

std::string EntityIndex::pathOf(int node) const {
    std::string path = bp_.nodes[node].name;
    // Walks up to the root, whose parent is negative, putting each name in front.
    for (int p = bp_.nodes[node].parent; p >= 0; p = bp_.nodes[p].parent) path = bp_.nodes[p].name + "/" + path;
    return path;
}

int EntityIndex::findEntity(const RefText& ref, const std::string& text, const Where& where) const {
    const std::string quoted = "reference \"" + text + "\": ";
    int node = -1;
    // A template's root is node 0, so an empty path returns it. In a scene the walk starts at -1,
    // for which childrenOf gives the roots.
    if (templateScope_) node = 0;
    else if (ref.path.empty()) where.fail(quoted + "a path in a scene starts with a root entity's name");
    for (const std::string& name : ref.path) {
        int found = -1, count = 0;
        for (int child : childrenOf(node))
            if (bp_.nodes[child].name == name && count++ == 0) found = child;
        const std::string under = node < 0 ? "the scene has " : "entity \"" + pathOf(node) + "\" has ";
        if (count == 0) where.fail(quoted + under + "no " + (node < 0 ? "root entity" : "child") + " named \"" + name + "\"");
        if (count > 1)
            where.fail(quoted + under + std::to_string(count) + (node < 0 ? " root entities" : " children") + " named \"" +
                       name + "\", so the path is ambiguous");
        node = found;
    }
    return node;
}

int EntityIndex::findComponent(int node, const RefText& ref, const std::string& text, bool (*accept)(const Component&),
                               const std::string& wanted, Prototypes& prototypes, const Where& where) const {
    const std::string quoted = "reference \"" + text + "\": ";
    const ComponentType* named = nullptr;
    if (ref.hasType) {
        named = ComponentRegistry::global().find(ref.type);
        if (!named) where.fail(quoted + "unknown component type \"" + ref.type + "\"");
    }
    // With a type named, the first component of that type decides, and a refusal fails at once.
    // Without one, refused components are passed over in entity order. No instance exists yet, so
    // `accept` is asked about the type's prototype.
    for (int c : componentsOf_[node]) {
        const ComponentType& type = *bp_.components[c].type;
        if (named && &type != named) continue;
        if (accept(prototypes.of(type))) return c;
        if (named) where.fail(quoted + "a " + ref.type + " cannot be used here (expected a " + wanted + ")");
    }
    const std::string kind = named ? ref.type : wanted;
    where.fail(quoted + "entity \"" + pathOf(node) + "\" has no " + kind + " component");
}

}  // namespace engine
