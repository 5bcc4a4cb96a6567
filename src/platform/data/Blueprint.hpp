#pragma once
// A checked entity tree ready to be made: the entities in creation order
// (parents before children) and every component with its recorded fields.
// Scenes and templates are both blueprints; a template instanced inside
// another file is copied in, sharing its recorded fields.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Tape.hpp"
#include "platform/math/Math.hpp"
#include "platform/scene/Tag.hpp"

namespace engine {

class Entity;
class Scene;
struct ComponentType;

struct NodeDesc {
    int parent = -1;  // index of the parent node; -1 for a root
    std::string name;
    Tag tag;
    bool active = true;
    Vec3 position;
    Vec3 rotation;  // Euler degrees
    Vec3 scale{1, 1, 1};
};

struct ComponentDesc {
    int node = 0;
    const ComponentType* type = nullptr;
    std::shared_ptr<const Tape> fields;
    // The tape's entity and component indexes count from here: the place in
    // this blueprint where the file that wrote the component begins.
    int nodeBase = 0;
    int componentBase = 0;
};

struct Blueprint {
    std::vector<NodeDesc> nodes;
    std::vector<ComponentDesc> components;

    // Copies `other` in, its roots under node `parent` (-1: as roots). Returns
    // the index of other's first node.
    int append(const Blueprint& other, int parent);

    // Creates every entity and component, then sets every field, so that a
    // field may point at anything in the tree. Runs no hooks: call it inside a
    // Scene::BuildScope. Returns the entity of the first node (nullptr if none).
    Entity* instantiate(Scene& scene, Entity* parent) const;
};

}  // namespace engine
