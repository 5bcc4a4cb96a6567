#pragma once
// An object of a scene: a name, a tag, an active flag, a transform, a place in
// the hierarchy and a list of components.
//
// Transforms are two-dimensional at heart: a child's position is turned by its
// parents' rotation about z and scaled by their scale; rotations about x and y
// are kept and composed by adding, for drawing (a model turned to face left).
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Tag.hpp"

namespace engine {

class Scene;

// The physics layer attaches one of these to entities that carry a body or a
// collider, so that moving or scaling the entity reaches the simulation.
class TransformListener {
public:
    virtual ~TransformListener() = default;
    virtual void transformChanged(Entity& entity, bool scaleChanged) = 0;
};

class Entity {
public:
    Entity(Scene& scene, std::string name);
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    Scene& scene() const { return *scene_; }
    uint64_t id() const { return id_; }
    Lifeline* lifeline() const { return life_.line(); }
    bool alive() const { return life_.alive(); }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const Tag& tag() const { return tag_; }
    bool hasTag(const Tag& t) const { return tag_ == t; }
    bool hasTag(std::string_view t) const { return tag_.name() == t; }
    void setTag(const Tag& tag);
    void setTag(std::string_view tag) { setTag(Tag(tag)); }

    // ---- activity -----------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // ---- hierarchy ----------------------------------------------------------
    Entity* parent() const { return parent_; }
    const std::vector<Entity*>& children() const { return children_; }
    // Reparents; keeps the world position when `keepWorld` (as a detach does).
    void setParent(Entity* parent, bool keepWorld = true);
    Entity* findChild(std::string_view path) const;  // "A/B" below this entity
    bool isDescendantOf(const Entity& ancestor) const;
    // Survive the next scene loads (moves the entity to the root first).
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return keep_; }

    // ---- transform ----------------------------------------------------------
    const Vec3& localPosition() const { return localPosition_; }
    const Vec3& localEulerAngles() const { return localEuler_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalEulerAngles(Vec3 e);
    void setLocalScale(Vec3 s);

    Vec3 position() const;       // world
    Vec3 eulerAngles() const;    // world
    Vec3 lossyScale() const;     // world
    void setPosition(Vec3 world);
    void setEulerAngles(Vec3 world);
    Vec3 transformPoint(Vec3 local) const;         // local space of this entity -> world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world -> local space of this entity

    // Written by the physics layer after a step: no listener is told.
    void setPoseFromPhysics(Vec2 worldPosition, float worldRotationZ);
    void setTransformListener(TransformListener* l) { listener_ = l; }
    TransformListener* transformListener() const { return listener_; }

    // ---- components ---------------------------------------------------------
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    // First T on this entity or a descendant (active ones unless includeInactive).
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* getInParent() const;

    // Adds a component made elsewhere (the data loader); hooks follow the
    // same rules as add<T>.
    Component& addComponent(std::unique_ptr<Component> c, const ComponentType* type, uint32_t hooks);

private:
    friend class Scene;
    void refreshActive(bool parentActive);
    void notifyTransform(bool scaleChanged);
    void detachFromParent();

    // The world transform, worked out from the parents' on first use and kept
    // until this entity or a parent moves. A stale entity's children are all
    // stale too, so marking stops at the first stale one.
    struct WorldPose {
        Vec3 position;
        Vec3 euler;
        Vec3 scale;
        float cosZ, sinZ;  // of euler.z
    };
    const WorldPose& world() const;
    void worldMoved();

    Scene* scene_;
    uint64_t id_;
    std::string name_;
    Tag tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keep_ = false;
    bool destroyed_ = false;
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
    mutable WorldPose world_{};
    mutable bool worldStale_ = true;
    TransformListener* listener_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    LifeOwner life_;
};

// ---- templates ----------------------------------------------------------------

template <class T, class... Args>
T& Entity::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::move(c), registeredTypeOf<T>, hookBitsOf<T>());
    return ref;
}

// get and getAll also answer for an entity destroyed this frame (its memory
// stays until the frame ends), so an end-of-contact hook can still ask what it
// was touching. Which classes are a T is known a class, not asked of the
// runtime each call (isComponentKind).
template <class T>
T* Entity::get() const {
    for (auto& c : components_)
        if (isComponentKind<T>(*c)) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T>
std::vector<T*> Entity::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (isComponentKind<T>(*c)) out.push_back(static_cast<T*>(c.get()));
    return out;
}

template <class T>
T* Entity::getInChildren(bool includeInactive) const {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (auto* t = get<T>()) return t;
    for (Entity* child : children_)
        if (auto* t = child->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Entity::getAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return;
    for (auto& c : components_)
        if (c->alive() && isComponentKind<T>(*c)) out.push_back(static_cast<T*>(c.get()));
    for (Entity* child : children_) child->getAllInChildren(out, includeInactive);
}

template <class T>
T* Entity::getInParent() const {
    for (const Entity* e = this; e; e = e->parent_)
        if (auto* t = e->get<T>()) return t;
    return nullptr;
}

}  // namespace engine
