/*
 * Implements the entity tree: names, activity, parenting, transforms and components, with the
 * scene told of changes it tracks. Local position, rotation and scale are what is stored; world
 * values are worked out through the parent chain on demand and cached until worldMoved marks them
 * stale. The local setters end in notifyTransform, which drops the caches and calls the listeners
 * down the subtree, while setPoseFromPhysics only drops the caches. Activity flows down the same
 * tree through refreshActive.
 */
#include "platform/scene/Entity.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.hpp"

namespace engine {

Entity::Entity(Scene& scene, std::string name) : scene_(&scene), id_(0), name_(std::move(name)) {}

Entity::~Entity() = default;

void Entity::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    scene_->nameChanged(*this, old);
}

void Entity::setTag(const Tag& tag) {
    if (tag == tag_) return;
    Tag old = tag_;
    tag_ = tag;
    scene_->tagChanged(*this, old);
}

// ---- activity -------------------------------------------------------------------

void Entity::setActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Entity::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        scene_->entityActivityChanged(*this, now);
    }
    // The flag is read again after the scene was told, so a change made during that call is what
    // the children get.
    for (Entity* child : children_) child->refreshActive(activeInHierarchy_);
}

// ---- hierarchy ------------------------------------------------------------------

void Entity::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Entity::setParent(Entity* parent, bool keepWorld) {
    // A parent from this entity's own subtree is refused: it would close a loop, and walks along
    // the tree would not end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    const Vec3 worldPos = position();
    const Vec3 worldRot = eulerAngles();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // World scale 6 under a parent scaled 2 gives a local 3, and a world turn of 90 degrees
        // under a parent at 30 gives 60. Under a parent scale of 0 the division is skipped and the
        // world figure becomes the local one.
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        localEuler_ = parent_ ? worldRot - parent_->eulerAngles() : worldRot;
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    notifyTransform(true);
}

// Takes one name per step: "a/b" finds the child a, then b under it. An empty path gives this
// entity and a missing step gives nullptr. Among children of the same name the first not destroyed
// is taken, even if only a later one has the rest of the path.
Entity* Entity::findChild(std::string_view path) const {
    const Entity* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Entity* next = nullptr;
        for (Entity* c : at->children_)
            if (!c->destroyed_ && c->name_ == part) { next = c; break; }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Entity*>(at);
}

bool Entity::isDescendantOf(const Entity& ancestor) const {
    for (const Entity* e = parent_; e; e = e->parent_)
        if (e == &ancestor) return true;
    return false;
}

void Entity::keepAcrossLoads() {
    if (parent_) setParent(nullptr, true);
    keep_ = true;
}

// ---- transform ------------------------------------------------------------------

void Entity::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    notifyTransform(false);
}

void Entity::setLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    notifyTransform(false);
}

void Entity::setLocalScale(Vec3 s) {
    localScale_ = s;
    notifyTransform(true);
}

const Entity::WorldPose& Entity::world() const {
    if (!worldStale_) return world_;
    if (parent_) {
        world_.position = parent_->transformPoint(localPosition_);
        world_.euler = parent_->world().euler + localEuler_;
        world_.scale = parent_->world().scale.scaled(localScale_);
    } else {
        world_.position = localPosition_;
        world_.euler = localEuler_;
        world_.scale = localScale_;
    }
    const float rad = world_.euler.z * 3.14159265358979323846f / 180.0f;  // as rotated() turns
    world_.cosZ = std::cos(rad);
    world_.sinZ = std::sin(rad);
    worldStale_ = false;
    return world_;
}

void Entity::worldMoved() {
    // The descendants of a stale entity are stale already, because refreshing a child refreshes
    // its parents first, so the walk can stop here.
    if (worldStale_) return;
    worldStale_ = true;
    for (Entity* child : children_) child->worldMoved();
}

Vec3 Entity::position() const { return world().position; }

Vec3 Entity::eulerAngles() const { return world().euler; }

Vec3 Entity::lossyScale() const { return world().scale; }

void Entity::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }

void Entity::setEulerAngles(Vec3 world) { setLocalEulerAngles(parent_ ? world - parent_->eulerAngles() : world); }

// Scales, then turns, then moves. With scale 2, a turn of 90 degrees and the entity at (5, 0), the
// local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Entity::transformPoint(Vec3 local) const {
    const WorldPose& w = world();
    const Vec3& origin = w.position;
    const Vec3& s = w.scale;
    const Vec2 v{local.x * s.x, local.y * s.y};
    const Vec2 turned{v.x * w.cosZ - v.y * w.sinZ, v.x * w.sinZ + v.y * w.cosZ};  // rotated(v, euler.z)
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * s.z};
}

// Undoes transformPoint in reverse order. An axis scaled to 0 has lost its value, so it gives 0
// instead of a division by zero.
Vec3 Entity::inverseTransformPoint(Vec3 world) const {
    const Vec3 origin = position();
    const Vec3 s = lossyScale();
    const Vec2 back = rotated({world.x - origin.x, world.y - origin.y}, -eulerAngles().z);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(back.x, s.x), div(back.y, s.y), div(world.z - origin.z, s.z)};
}

// Sets x, y and the z rotation, and keeps the local depth. Unlike the setters it does not call
// listeners, on this entity or its children.
void Entity::setPoseFromPhysics(Vec2 worldPosition, float worldRotationZ) {
    worldMoved();
    const float z = localPosition_.z;
    if (parent_) {
        const Vec3 local = parent_->inverseTransformPoint({worldPosition, 0});
        localPosition_ = {local.x, local.y, z};
        localEuler_.z = worldRotationZ - parent_->eulerAngles().z;
    } else {
        localPosition_ = {worldPosition.x, worldPosition.y, z};
        localEuler_.z = worldRotationZ;
    }
}

void Entity::notifyTransform(bool scaleChanged) {
    // The caches are dropped before the listener runs, so that it reads the new pose.
    worldMoved();
    if (listener_) listener_->transformChanged(*this, scaleChanged);
    for (Entity* child : children_) child->notifyTransform(scaleChanged);
}

// ---- components -------------------------------------------------------------------

Component& Entity::addComponent(std::unique_ptr<Component> c, const ComponentType* type, uint32_t hooks) {
    Component& ref = *c;
    ref.entity_ = this;
    ref.type_ = type;
    // typeid of the reference gives the object's actual class, not Component. This and the fields
    // around it are filled in before the scene is told, so that it sees a component already tied
    // to its entity.
    ref.classId_ = componentClassIdOf(typeid(ref));
    ref.hooks_ = hooks;
    components_.push_back(std::move(c));
    scene_->componentAdded(ref);
    return ref;
}

}  // namespace engine
