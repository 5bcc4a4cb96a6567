#include "platform/physics/Collider.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/B2Math.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/WorldCore.hpp"

namespace engine {

namespace {

// Box2D needs a box with an area; a collider scaled to nothing keeps a sliver.
constexpr float kLeastHalfSize = 0.5f * b2_linearSlop;

}  // namespace

Collider::~Collider() {
    if (!core_) return;
    core_->contacts().forget(*this);
    detach();
}

Entity& Collider::bodyEntity() const { return body_ ? body_->entity() : entity(); }

Body::Kind Collider::bodyKind() const { return body_ ? body_->kind() : Body::Kind::Static; }

bool Collider::inSimulation() const { return fixture_ && fixture_->GetBody()->IsEnabled(); }

void Collider::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    shapeChanged();
}

void Collider::setSensor(bool sensor) {
    if (sensor == sensor_) return;
    sensor_ = sensor;
    shapeChanged();
}

void Collider::wakeTouching() {
    if (!fixture_) return;
    b2Body* own = fixture_->GetBody();
    own->SetAwake(true);
    for (b2ContactEdge* edge = own->GetContactList(); edge; edge = edge->next)
        if (edge->contact->GetFixtureA() == fixture_ || edge->contact->GetFixtureB() == fixture_)
            edge->other->SetAwake(true);
}

// ---- life in the simulation ----------------------------------------------------------

void Collider::onEnable() { enterSimulation(); }

void Collider::onDisable() { leaveSimulation(); }

void Collider::onDestroy() {
    if (!core_) return;
    core_->contacts().forget(*this);
    detach();
}

void Collider::enterSimulation() {
    if (entered_) return;  // switched back on by an end hook while leaving
    entered_ = true;
    if (!core_) core_ = detail::coreOf(scene());
    if (serial_ == 0) serial_ = core_->nextSerial();
    entity().setTransformListener(core_.get());
    attach();
}

void Collider::leaveSimulation() {
    if (!entered_) return;
    core_->contacts().colliderLeaving(*this);
    if (isActiveAndEnabled()) return;  // an end hook switched it back on
    entered_ = false;
    detach();
}

Body* Collider::findOwner() const { return entity().getInParent<Body>(); }

void Collider::attach() {
    Body* owner = findOwner();
    if (owner) {
        if (!owner->b2body_) return;  // it adopts this collider when it comes up
        body_ = owner;
        owner->colliders_.push_back(this);
        createFixture(*owner->b2body_, placement());
        owner->applyMass();
        return;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = detail::toB2(entity().position().xy());
    def.angle = detail::toRadians(entity().eulerAngles().z);
    ownStatic_ = core_->world().CreateBody(&def);
    createFixture(*ownStatic_, placement());
}

void Collider::detach() {
    if (fixture_) {
        b2Fixture* fixture = std::exchange(fixture_, nullptr);
        fixture->GetBody()->DestroyFixture(fixture);
    }
    if (body_) {
        Body* was = std::exchange(body_, nullptr);
        std::erase(was->colliders_, this);
        was->applyMass();
    }
    if (ownStatic_) core_->world().DestroyBody(std::exchange(ownStatic_, nullptr));
}

void Collider::rebuild() {
    detach();
    attach();
}

void Collider::shapeChanged() {
    if (!fixture_) return;
    b2Body& target = *fixture_->GetBody();
    target.DestroyFixture(std::exchange(fixture_, nullptr));
    createFixture(target, placement());
    if (body_) body_->applyMass();
}

void Collider::createFixture(b2Body& target, const Placement& placement) {
    b2PolygonShape box;
    box.SetAsBox(placement.halfSize.x, placement.halfSize.y, detail::toB2(placement.centre), placement.angle);
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = sensor_;
    def.density = sensor_ ? 0.0f : 1.0f;  // only placed shapes: the Body sets the mass
    def.friction = body_ ? body_->material().friction() : PhysicsMaterial::kDefaultFriction;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = target.CreateFixture(&def);
    built_ = placement;
}

// Box2D removed the fixture together with the body it was on.
void Collider::fixtureGone() {
    fixture_ = nullptr;
    if (core_) core_->contacts().forget(*this);
    if (body_) std::erase(std::exchange(body_, nullptr)->colliders_, this);
}

void Collider::followEntity() {
    if (!entered_) return;
    Body* owner = findOwner();
    if (owner != body_ || !fixture_) {  // moved under another body, or still waiting for one
        rebuild();
        return;
    }
    if (ownStatic_)
        ownStatic_->SetTransform(detail::toB2(entity().position().xy()), detail::toRadians(entity().eulerAngles().z));
    if (placement() != built_) shapeChanged();
}

// The box in the frame of the body it rides: the body's entity's position and
// rotation, without its scale. Walked up through the local transforms rather
// than through world positions, so that it stays exact far from the origin and
// a move of the whole body changes nothing here.
Collider::Placement Collider::placement() const {
    const LocalShape shape = localShape();
    const Entity& self = entity();
    const Vec3 scale = self.lossyScale();
    Placement p;
    p.halfSize = {std::max(kLeastHalfSize, std::fabs(0.5f * shape.size.x * scale.x)),
                  std::max(kLeastHalfSize, std::fabs(0.5f * shape.size.y * scale.y))};
    Vec2 centre{shape.centre.x * scale.x, shape.centre.y * scale.y};
    float turn = 0;
    const Body* owner = findOwner();
    const Entity* carrier = owner ? &owner->entity() : &self;
    for (const Entity* at = &self; at != carrier && at->parent(); at = at->parent()) {
        const Entity& parent = *at->parent();
        const Vec3 parentScale = parent.lossyScale();
        const Vec3 local = at->localPosition();
        centre = rotated(centre, at->localEulerAngles().z) + Vec2{local.x * parentScale.x, local.y * parentScale.y};
        turn += at->localEulerAngles().z;
    }
    p.centre = centre;
    p.angle = detail::toRadians(turn);
    return p;
}

}  // namespace engine
