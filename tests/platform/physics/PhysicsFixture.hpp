#pragma once
// A scene with a physics world, stepped the way the frame steps it: starts,
// then one fixed step. Boxes are made the way scene data makes them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/PhysicsComponents.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace physics_test {

using namespace engine;

inline constexpr float kStep = 0.02f;

// Counts the contact and overlap hooks it gets and keeps the last of each;
// a test may hang an action on any of them.
class HookRecorder : public Component {
public:
    int contactBegins = 0, contactStays = 0, contactEnds = 0;
    int overlapEnters = 0, overlapStays = 0, overlapExits = 0;
    Contact lastContact;
    Overlap lastOverlap;
    std::function<void(const Contact&)> onBegin;
    std::function<void(const Overlap&)> onEnter;

    void onContactBegin(const Contact& c) override {
        ++contactBegins;
        lastContact = c;
        if (onBegin) onBegin(c);
    }
    void onContactStay(const Contact& c) override {
        ++contactStays;
        lastContact = c;
    }
    void onContactEnd(const Contact& c) override {
        ++contactEnds;
        lastContact = c;
    }
    void onOverlapEnter(const Overlap& o) override {
        ++overlapEnters;
        lastOverlap = o;
        if (onEnter) onEnter(o);
    }
    void onOverlapStay(const Overlap& o) override {
        ++overlapStays;
        lastOverlap = o;
    }
    void onOverlapExit(const Overlap& o) override {
        ++overlapExits;
        lastOverlap = o;
    }
    void clear() {
        contactBegins = contactStays = contactEnds = 0;
        overlapEnters = overlapStays = overlapExits = 0;
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { scene.setServices({.physics = &physics}); }

    // An entity at `at` carrying a Body of `kind` and a box of `size`.
    Entity& box(const std::string& name, Vec2 at, Body::Kind kind, Vec2 size = {1, 1}) {
        Entity& e = scene.createEntity(name);
        e.setPosition({at, 0});
        e.add<Body>().setKind(kind);
        e.add<BoxCollider>().setSize(size);
        return e;
    }

    // An entity with a box and no Body: it gets a static body of its own.
    Entity& wall(const std::string& name, Vec2 at, Vec2 size) {
        Entity& e = scene.createEntity(name);
        e.setPosition({at, 0});
        e.add<BoxCollider>().setSize(size);
        return e;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            scene.runStarts();
            physics.step(kStep);
        }
    }

    // The end of a frame: destroyed entities are freed.
    void endFrame() { scene.endFrame(); }

    static Body& bodyOf(Entity& e) { return *e.get<Body>(); }
    static Vec2 at(const Entity& e) { return e.position().xy(); }

    Scene scene;
    PhysicsWorld physics{scene};
};

}  // namespace physics_test
