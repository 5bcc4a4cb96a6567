#pragma once
// The base of every collider: one shape in the simulation.
//
// A collider rides the Body of its own entity or, when it has none, the Body
// of the nearest ancestor (placed by its pose relative to that body's entity).
// With no Body anywhere above it, it gets a static body of its own at the
// entity's pose. Its size follows the entity's world scale: a change of scale
// rebuilds it.
//
// Contact and overlap hooks go to the components of the collider's entity
// and, when it rides an ancestor's body, to the components of that body's
// entity too. A disabled collider, or one on an inactive entity, leaves the
// simulation; the pairs it was in end at once (end hooks on both sides).
//
// Scene data (shared by every kind): "offset", "sensor", "usedByEffector".
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/physics/Body.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Fields.hpp"

class b2Body;
class b2Fixture;

namespace engine {

namespace detail {
class ContactTracker;
class WorldCore;
class WorldListener;
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // A sensor reports overlaps and pushes nothing.
    bool isSensor() const { return sensor_; }
    void setSensor(bool sensor);
    // Filtered by the entity's OneWayEffector.
    bool usedByEffector() const { return usedByEffector_; }
    void setUsedByEffector(bool used) { usedByEffector_ = used; }

    // The Body this collider rides, or nullptr (not in the simulation, or on
    // its own static body).
    Body* attachedBody() const { return body_; }
    // The entity whose body carries this collider.
    Entity& bodyEntity() const;
    // The kind of that body: static for a collider with no Body above it.
    Body::Kind bodyKind() const;
    bool inSimulation() const;
    // Wakes this collider's body and every body it touches, so that a change
    // that Box2D cannot see (a one-way surface turned) is judged in the next step.
    void wakeTouching();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // The shape in the entity's own (unscaled) space: a box around `centre`.
    // Every collider of this game is a box; another shape would add its kind here.
    struct LocalShape {
        Vec2 centre;
        Vec2 size;
    };
    virtual LocalShape localShape() const = 0;
    // To be called by a subclass when its shape has changed.
    void shapeChanged();

    template <class T>
    static void baseFields(Fields<T>& f) {
        f.field("offset", &Collider::offset_);
        f.field("sensor", &Collider::sensor_);
        f.field("usedByEffector", &Collider::usedByEffector_);
    }

private:
    friend class Body;
    friend class detail::ContactTracker;
    friend class detail::WorldCore;
    friend class detail::WorldListener;

    // Where the box sits on its body.
    struct Placement {
        Vec2 centre;
        Vec2 halfSize;
        float angle = 0;  // radians
        bool operator==(const Placement&) const = default;
    };

    void enterSimulation();
    void leaveSimulation();
    Body* findOwner() const;
    void attach();
    void detach();
    void rebuild();
    void createFixture(b2Body& target, const Placement& placement);
    void fixtureGone();
    void followEntity();
    Placement placement() const;

    Vec2 offset_;
    bool sensor_ = false;
    bool usedByEffector_ = false;

    std::shared_ptr<detail::WorldCore> core_;
    bool entered_ = false;           // between onEnable and onDisable
    Body* body_ = nullptr;           // the Body ridden, if any
    b2Body* ownStatic_ = nullptr;    // the static body of a collider with no Body above it
    b2Fixture* fixture_ = nullptr;
    Placement built_;                // what the fixture was built from
    std::vector<Collider*> partners_;  // colliders it touches now (kept by the contact tracker)
    uint64_t serial_ = 0;  // order of first entry: the earlier collider of a pair hears first
};

}  // namespace engine
