#pragma once
// Private to the physics layer: which pairs of colliders touch, and the
// contact and overlap hooks that follow from it.
//
// After each step the tracker compares the pairs that touch now with the ones
// that touched after the last step: new pairs begin, every touching pair
// stays (also in the step it began), vanished pairs end. A pair is two
// colliders, not two Box2D contacts, so a fixture rebuilt by a scale change
// or a body switched between static and dynamic does not end and begin again.
//
// Hooks go out in an order that does not depend on where things sit in
// memory (a replay must hear them in the same order): begins and stays in
// Box2D's contact order, ends ordered by the colliders' entry into the
// simulation, and within a pair the earlier collider first.
//
// Hooks never run inside b2World::Step. Every event is judged again just
// before it is delivered, because an earlier hook may have destroyed an
// entity, disabled a collider or changed a body. A collider that leaves the
// simulation ends its pairs at once. A collider of a destroyed entity gets no
// more hooks; its partners get their end hook at the next step, or when the
// entity is freed at the end of the frame if that comes first. In that hook
// the other entity already reads as destroyed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/scene/Component.hpp"

namespace engine {

class Collider;
class Entity;
class Scene;

namespace detail {

class WorldListener;

class ContactTracker {
public:
    ContactTracker(Scene& scene, const WorldListener& listener) : scene_(scene), listener_(listener) {}

    // Diffs the touching pairs after a step and runs the hooks.
    void afterStep(b2World& world, uint64_t step);
    // The collider is about to leave the simulation: its pairs end now.
    void colliderLeaving(Collider& collider);
    // The collider's memory is about to go: drop its pairs without hooks.
    void forget(Collider& collider);

    size_t touchingPairs() const { return pairs_.size(); }

private:
    enum class Phase : uint8_t { Begin, Stay, End };

    struct Key {
        Collider* a;  // the one that entered the simulation first: it hears first
        Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct PairState {
        uint64_t seen;
        bool overlap;  // one of the two is a sensor
    };
    // One side's view is made from this when it is delivered.
    struct Event {
        Phase phase = Phase::Stay;
        bool overlap = false;
        Key key{};
        Entity* carrierA = nullptr;  // the entities of the two colliders' bodies
        Entity* carrierB = nullptr;
        Vec2 velocityA, velocityB;
        int pointCount = 0;
        ContactPoint points[2];  // normals point from a toward b
    };

    static Key keyOf(Collider* x, Collider* y);
    void noteTouching(b2Contact& contact, uint64_t step);
    void endStalePairs(uint64_t step);
    Event makeEvent(Phase phase, bool overlap, const Key& key) const;
    void addPointsTo(Event& event, b2Contact& contact) const;
    bool wantsHooks(const Key& key, bool overlap) const;
    void link(const Key& key);
    void unlink(const Key& key);
    void deliver(const Event& event, Phase phase);
    void deliverTo(const Event& event, Phase phase, bool sideA);

    Scene& scene_;
    const WorldListener& listener_;
    std::unordered_map<Key, PairState, KeyHash> pairs_;
    std::vector<Event> events_;
    std::vector<Component*> receivers_;  // a stack: a nested delivery works above the outer one
};

}  // namespace detail
}  // namespace engine
