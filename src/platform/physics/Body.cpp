#include "platform/physics/Body.hpp"

#include <algorithm>
#include <utility>

#include "platform/physics/B2Math.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/WorldCore.hpp"
#include "platform/scene/Entity.hpp"

namespace engine {

namespace {

// Box2D refuses a dynamic body without mass.
constexpr float kLeastMass = 1e-4f;

b2BodyType typeOf(Body::Kind kind) {
    switch (kind) {
        case Body::Kind::Dynamic: return b2_dynamicBody;
        case Body::Kind::Kinematic: return b2_kinematicBody;
        case Body::Kind::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

}  // namespace

void Body::fields(Fields<Body>& f) {
    f.field("kind", &Body::kind_,
            {{"dynamic", static_cast<int>(Kind::Dynamic)},
             {"kinematic", static_cast<int>(Kind::Kinematic)},
             {"static", static_cast<int>(Kind::Static)}});
    f.field("mass", &Body::mass_);
    f.field("gravityScale", &Body::gravityScale_);
    f.field("linearDrag", &Body::linearDrag_);
    f.field("angularDrag", &Body::angularDrag_);
    f.field("fixedRotation", &Body::fixedRotation_);
    f.field("friction", &Body::friction_);
    f.field("material", &Body::materialName_);
}

Body::~Body() { destroyB2Body(); }

// ---- life in the simulation ----------------------------------------------------------

void Body::onEnable() { enterSimulation(); }

void Body::onDisable() { leaveSimulation(); }

void Body::onDestroy() { destroyB2Body(); }

void Body::enterSimulation() {
    if (!core_) core_ = detail::coreOf(scene());
    entity().setTransformListener(core_.get());
    if (!b2body_) createB2Body();
    else b2body_->SetEnabled(true);
    updateMovingList();
    adoptColliders();
    // Joints enabled before this body existed wait for it.
    for (FixedJoint* joint : entity().getAll<FixedJoint>())
        if (joint->isActiveAndEnabled()) joint->createJoint();
}

void Body::leaveSimulation() {
    if (!b2body_) return;
    // The end hooks may disable colliders of this body: walk a copy.
    const std::vector<Collider*> riding = colliders_;
    for (Collider* collider : riding) core_->contacts().colliderLeaving(*collider);
    if (isActiveAndEnabled()) return;  // an end hook switched it back on
    core_->removeMoving(*this);
    b2body_->SetEnabled(false);
}

void Body::createB2Body() {
    b2BodyDef def;
    def.type = typeOf(kind_);
    def.position = detail::toB2(entity().position().xy());
    def.angle = detail::toRadians(entity().eulerAngles().z);
    def.linearVelocity = detail::toB2(pendingVelocity_);
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2body_ = core_->world().CreateBody(&def);
    material().addUser(*this);
    applyMass();
}

void Body::destroyB2Body() {
    if (!b2body_) return;
    core_->removeMoving(*this);
    if (material_) material_->removeUser(*this);
    // Box2D says goodbye to every fixture and joint on the body, and their
    // owners let go of them.
    core_->world().DestroyBody(std::exchange(b2body_, nullptr));
}

// Colliders that came up before this body (listed before it, or woken while it
// was not yet created) ride it from now on.
void Body::adoptColliders() {
    std::vector<Collider*> found;
    entity().getAllInChildren(found);
    for (Collider* collider : found)
        if (collider->entered_ && collider->body_ != this && collider->findOwner() == this) collider->rebuild();
}

void Body::updateMovingList() {
    if (inSimulation() && moves()) core_->addMoving(*this);
    else if (core_) core_->removeMoving(*this);
}

bool Body::inSimulation() const { return b2body_ && b2body_->IsEnabled(); }

// ---- what the simulation reads -------------------------------------------------------

// The mass comes from data, not from the shapes: the solid shapes only place
// the centre of mass and shape the rotational inertia. Sensors weigh nothing.
void Body::applyMass() {
    if (!b2body_ || kind_ != Kind::Dynamic) return;
    float area = 0;
    float inertia = 0;
    b2Vec2 moment(0, 0);
    for (b2Fixture* f = b2body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData m;
        f->GetShape()->ComputeMass(&m, 1.0f);
        area += m.mass;
        moment += m.mass * m.center;
        inertia += m.I;
    }
    b2MassData data;
    data.mass = std::max(mass_, kLeastMass);
    if (area > 0) {
        data.center = (1.0f / area) * moment;
        data.I = inertia * (data.mass / area);
    } else {
        data.center.SetZero();
        data.I = data.mass / 6;  // a unit box
    }
    b2body_->SetMassData(&data);
}

void Body::applyFriction() {
    if (!b2body_) return;
    const float friction = material_->friction();
    for (b2Fixture* f = b2body_->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(friction);
    // Contacts keep the friction they were made with unless told.
    for (b2ContactEdge* edge = b2body_->GetContactList(); edge; edge = edge->next) edge->contact->ResetFriction();
}

void Body::followEntity() {
    movedAtStep_ = 0;  // a jump, not a motion to draw in between
    if (!b2body_) return;
    b2body_->SetTransform(detail::toB2(entity().position().xy()), detail::toRadians(entity().eulerAngles().z));
    if (moves() && b2body_->IsEnabled()) b2body_->SetAwake(true);
}

void Body::writeBackPose() {
    // A body that fell asleep in this step still moved in it.
    const bool awake = b2body_->IsAwake();
    if (awake || wasAwake_) {
        beforeStep_ = {position(), rotation()};
        movedAtStep_ = core_->steps();
        const float turned = fixedRotation_ ? beforeStep_.rotation : detail::toDegrees(b2body_->GetAngle());
        entity().setPoseFromPhysics(detail::fromB2(b2body_->GetPosition()), turned);
    }
    wasAwake_ = awake;
}

// ---- settings --------------------------------------------------------------------------

void Body::setKind(Kind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    if (!b2body_) return;
    b2body_->SetType(typeOf(kind));  // a static body stops here
    applyMass();
    if (!moves()) wasAwake_ = false;
    updateMovingList();
}

void Body::setMass(float mass) {
    mass_ = mass;
    applyMass();
}

void Body::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2body_) b2body_->SetGravityScale(scale);
}

void Body::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (b2body_) b2body_->SetLinearDamping(drag);
}

void Body::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (b2body_) b2body_->SetAngularDamping(drag);
}

void Body::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!b2body_) return;
    b2body_->SetFixedRotation(fixed);
    applyMass();
}

PhysicsMaterial& Body::material() {
    if (!material_) {
        material_ = materialName_.empty()
                        ? std::make_shared<PhysicsMaterial>(std::string(), friction_)
                        : (core_ ? core_ : detail::coreOf(scene()))->sharedMaterial(materialName_, friction_);
    }
    return *material_;
}

void Body::setMaterial(std::shared_ptr<PhysicsMaterial> material) {
    if (!material || material == material_) return;
    if (b2body_ && material_) material_->removeUser(*this);
    material_ = std::move(material);
    if (!b2body_) return;
    material_->addUser(*this);
    applyFriction();
}

// ---- motion ------------------------------------------------------------------------------

Vec2 Body::velocity() const { return b2body_ ? detail::fromB2(b2body_->GetLinearVelocity()) : pendingVelocity_; }

void Body::setVelocity(Vec2 velocity) {
    if (b2body_) b2body_->SetLinearVelocity(detail::toB2(velocity));
    else pendingVelocity_ = velocity;
}

float Body::angularVelocity() const { return b2body_ ? detail::toDegrees(b2body_->GetAngularVelocity()) : 0; }

void Body::setAngularVelocity(float degreesPerSecond) {
    // Box2D would turn a body with frozen rotation that is given a spin.
    if (b2body_ && !fixedRotation_) b2body_->SetAngularVelocity(detail::toRadians(degreesPerSecond));
}

void Body::addForce(Vec2 force) {
    if (inSimulation()) b2body_->ApplyForceToCenter(detail::toB2(force), true);
}

void Body::addImpulse(Vec2 impulse) {
    if (inSimulation()) b2body_->ApplyLinearImpulseToCenter(detail::toB2(impulse), true);
}

bool Body::isSleeping() const { return !b2body_ || !b2body_->IsAwake(); }

void Body::sleep() {
    if (b2body_) b2body_->SetAwake(false);
}

void Body::wakeUp() {
    if (b2body_) b2body_->SetAwake(true);
}

Vec2 Body::position() const { return entity().position().xy(); }

float Body::rotation() const { return entity().eulerAngles().z; }

Body::Pose Body::poseBetweenSteps(float stepFraction) const {
    const Pose now{position(), rotation()};
    if (!core_ || movedAtStep_ != core_->steps()) return now;
    const float t = std::clamp(stepFraction, 0.0f, 1.0f);
    return {beforeStep_.position + (now.position - beforeStep_.position) * t,
            beforeStep_.rotation + (now.rotation - beforeStep_.rotation) * t};
}

}  // namespace engine
