/*
 * Joins blueprints by shifting their indexes and turns them into live entities. Field steps count
 * from a component's bases, which lets append() move a component without touching its shared tape.
 */
#include "platform/data/Blueprint.hpp"

#include <cassert>

#include "platform/data/TapeReader.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {
namespace {

void applyNode(Entity& e, const NodeDesc& n) {
    if (!n.tag.empty()) e.setTag(n.tag);
    // Values equal to NodeDesc's defaults are not set, which relies on a new entity having the
    // same defaults.
    if (n.position != Vec3{}) e.setLocalPosition(n.position);
    if (n.rotation != Vec3{}) e.setLocalEulerAngles(n.rotation);
    if (n.scale != Vec3{1, 1, 1}) e.setLocalScale(n.scale);
    if (!n.active) e.setActive(false);
}

}  // namespace

int Blueprint::append(const Blueprint& other, int parent) {
    const int nodeOffset = static_cast<int>(nodes.size());
    const int componentOffset = static_cast<int>(components.size());
    for (const NodeDesc& n : other.nodes) {
        nodes.push_back(n);
        // With 5 nodes already here, a copied node whose parent was 2 gets parent 7, while a
        // copied root goes under `parent`.
        nodes.back().parent = n.parent < 0 ? parent : n.parent + nodeOffset;
    }
    for (const ComponentDesc& c : other.components) {
        components.push_back(c);
        components.back().node += nodeOffset;
        components.back().nodeBase += nodeOffset;
        components.back().componentBase += componentOffset;
    }
    return nodeOffset;
}

Entity* Blueprint::instantiate(Scene& scene, Entity* parent) const {
    assert(scene.building());
    std::vector<Entity*> entities(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const NodeDesc& n = nodes[i];
        // entities[n.parent] is filled already because parents come before children.
        entities[i] = &scene.createEntity(n.name, n.parent < 0 ? parent : entities[n.parent]);
        applyNode(*entities[i], n);
    }
    std::vector<Component*> made(components.size());
    for (size_t i = 0; i < components.size(); ++i) {
        const ComponentDesc& c = components[i];
        made[i] = &entities[c.node]->addComponent(c.type->make(), c.type, c.type->hooks);
    }
    for (size_t i = 0; i < components.size(); ++i) {
        const ComponentDesc& c = components[i];
        // The subspans make index 0 in the tape mean the first node or component of the file that
        // wrote it.
        TapeReader reader(*c.fields, std::span<Entity* const>(entities).subspan(c.nodeBase),
                          std::span<Component* const>(made).subspan(c.componentBase));
        reader.apply(c.type->self(made[i]));
    }
    return entities.empty() ? nullptr : entities.front();
}

}  // namespace engine
