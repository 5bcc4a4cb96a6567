#pragma once
// A unit of game logic attached to an entity. The scene calls its hooks; a
// component overrides only the hooks it needs, and the scene keeps a list per
// hook of the components that override it, so an unused hook costs nothing.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

namespace engine {

class Entity;
class Scene;
class Collider;
struct ComponentType;

// The class number of a component that has not joined an entity yet.
inline constexpr uint32_t kNoComponentClass = UINT32_MAX;

// One touching point of a contact, in world space. The normal points from the
// other collider toward this one's body (the direction this body is pushed).
struct ContactPoint {
    Vec2 point;
    Vec2 normal;
};

// What a contact hook is told about the other party.
struct Contact {
    Collider* collider = nullptr;       // ours
    Collider* otherCollider = nullptr;  // theirs
    Entity* other = nullptr;            // the other collider's entity
    Entity* otherBody = nullptr;        // the entity that carries the other collider's body
    Vec2 relativeVelocity;              // their velocity minus ours
    int pointCount = 0;
    ContactPoint points[2];
};

// What an overlap hook is told: one of the two colliders is a sensor.
struct Overlap {
    Collider* collider = nullptr;       // ours
    Collider* otherCollider = nullptr;  // theirs
    Entity* other = nullptr;            // the other collider's entity
};

// Bit per hook, for the scene's hook lists.
enum HookBits : uint32_t {
    kHookTick = 1u << 0,
    kHookLateTick = 1u << 1,
    kHookPhysicsStep = 1u << 2,
    kHookContact = 1u << 3,
    kHookOverlap = 1u << 4,
    kHookSceneLoaded = 1u << 5,
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Entity& entity() const { return *entity_; }
    Scene& scene() const;
    const ComponentType* type() const { return type_; }
    // The number of this component's own class (see componentClassId), set
    // when it joins an entity.
    uint32_t classId() const { return classId_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an entity that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool alive() const { return life_.alive(); }
    Lifeline* lifeline() const { return life_.line(); }

    // A component with nothing to do every frame (a block at rest) leaves
    // the frame's tick list until it has again; on a large scene that saves
    // the cost of asking each one. Back on the list it ticks in creation
    // order as before, this very frame when its turn has not come yet. Only
    // onTick is affected; enabled() is not.
    void setTicking(bool on);
    bool ticking() const { return ticking_; }

    // Starts a timed sequence now; it runs until its first wait. It ends with
    // the entity (destroyed), not when the component is disabled.
    SequenceId startSequence(Sequence sequence);
    bool isSequenceRunning(SequenceId id) const;
    void stopSequence(SequenceId id);

    // ---- hooks --------------------------------------------------------------
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onTick(float /*dt*/) {}
    virtual void onLateTick(float /*dt*/) {}
    virtual void onPhysicsStep(float /*dt*/) {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onOverlapEnter(const Overlap&) {}
    virtual void onOverlapStay(const Overlap&) {}
    virtual void onOverlapExit(const Overlap&) {}
    virtual void onSceneLoaded(const std::string& /*sceneName*/) {}
    virtual void onDestroy() {}

private:
    friend class Entity;
    friend class Scene;
    Entity* entity_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t classId_ = kNoComponentClass;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableSent_ = false;  // onEnable delivered without a matching onDisable
    bool destroyed_ = false;   // a copy of !life_.alive(), kept here for the hot tick loop
    bool ticking_ = true;      // on the scene's tick list (when it has onTick)
    uint64_t order_ = 0;       // creation order in its scene, for the hook lists
    LifeOwner life_;
};

// Every component class has a small number of its own, handed out the first
// time the class is asked for, so that lookups by class index a table
// instead of asking the runtime. A class seen through a second type_info
// object (another shared library) gets the same number.
uint32_t componentClassIdOf(const std::type_info& type);

template <class T>
uint32_t componentClassId() {
    static const uint32_t id = componentClassIdOf(typeid(T));
    return id;
}

// Whether a component is a T (its class or one derived from it). The answer
// is the same for every component of one class, so it is worked out once a
// class, by a dynamic_cast, and then read from a table.
template <class T>
inline std::vector<uint8_t> componentKindTable;  // by class number: 0 not asked yet, 1 a T, 2 not a T

template <class T>
bool isComponentKind(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        const uint32_t id = c.classId();
        if (id == componentClassId<T>()) return true;
        if constexpr (std::is_final_v<T>) {
            if (id != kNoComponentClass) return false;
        }
        if (id == kNoComponentClass) return dynamic_cast<const T*>(&c) != nullptr;  // not on an entity yet
        std::vector<uint8_t>& known = componentKindTable<T>;
        if (id < known.size() && known[id] != 0) return known[id] == 1;
        if (id >= known.size()) known.resize(id + 1, 0);
        known[id] = dynamic_cast<const T*>(&c) ? 1 : 2;
        return known[id] == 1;
    }
}

// The registered type of a component class (set by ComponentRegistry::add).
template <class T>
inline const ComponentType* registeredTypeOf = nullptr;

// Which hooks a component class overrides, decided at compile time from the
// type of its member functions.
template <class T>
constexpr uint32_t hookBitsOf() {
    uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::onTick), void (Component::*)(float)>) bits |= kHookTick;
    if constexpr (!std::is_same_v<decltype(&T::onLateTick), void (Component::*)(float)>) bits |= kHookLateTick;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)(float)>) bits |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onContactBegin), void (Component::*)(const Contact&)> ||
                  !std::is_same_v<decltype(&T::onContactStay), void (Component::*)(const Contact&)> ||
                  !std::is_same_v<decltype(&T::onContactEnd), void (Component::*)(const Contact&)>)
        bits |= kHookContact;
    if constexpr (!std::is_same_v<decltype(&T::onOverlapEnter), void (Component::*)(const Overlap&)> ||
                  !std::is_same_v<decltype(&T::onOverlapStay), void (Component::*)(const Overlap&)> ||
                  !std::is_same_v<decltype(&T::onOverlapExit), void (Component::*)(const Overlap&)>)
        bits |= kHookOverlap;
    if constexpr (!std::is_same_v<decltype(&T::onSceneLoaded), void (Component::*)(const std::string&)>)
        bits |= kHookSceneLoaded;
    return bits;
}

}  // namespace engine
