/*
 * Decides whether a contact meets the surface from its solid side, by comparing a direction with
 * the entity's turned up vector. Changing either angle wakes whatever touches the marked
 * colliders, so resting contacts are judged anew.
 */
#include "platform/physics/OneWayEffector.hpp"

#include <cmath>

#include "platform/physics/Collider.hpp"
#include "platform/scene/Entity.hpp"

namespace engine {

void OneWayEffector::fields(Fields<OneWayEffector>& f) {
    f.field("rotationalOffset", &OneWayEffector::rotationalOffset_);
    f.field("surfaceArc", &OneWayEffector::surfaceArc_);
}

void OneWayEffector::setRotationalOffset(float degrees) {
    if (degrees == rotationalOffset_) return;
    rotationalOffset_ = degrees;
    wakeSurfaces();
}

void OneWayEffector::setSurfaceArc(float degrees) {
    if (degrees == surfaceArc_) return;
    surfaceArc_ = degrees;
    wakeSurfaces();
}

// Sleeping bodies keep their contacts unjudged: a body resting on a surface
// that was just turned must wake to fall through it.
void OneWayEffector::wakeSurfaces() {
    for (Collider* collider : entity().getAll<Collider>())
        if (collider->usedByEffector()) collider->wakeTouching();
}

Vec2 OneWayEffector::surfaceDirection() const {
    return rotated({0, 1}, entity().eulerAngles().z + rotationalOffset_);
}

bool OneWayEffector::meetsSurface(Vec2 towardOther) const {
    const float length = towardOther.length();
    // Coinciding points give no direction; this also avoids dividing by zero.
    if (length <= 0) return false;
    const float halfArc = 0.5f * surfaceArc_ * 3.14159265358979323846f / 180.0f;
    // Both vectors have unit length, so the dot product is the cosine of the angle between them.
    // With an arc of 90, cos(45) is about 0.71: 30 degrees off (0.87) meets the surface, 60
    // degrees off (0.5) does not.
    return surfaceDirection().dot(towardOther / length) > std::cos(halfArc);
}

}  // namespace engine
