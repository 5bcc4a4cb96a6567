/*
 * Loads the box size from scene data and has the collider rebuild when it changes.
 */
#include "platform/physics/BoxCollider.hpp"

namespace engine {

void BoxCollider::fields(Fields<BoxCollider>& f) {
    f.field("size", &BoxCollider::size_);
    baseFields(f);
}

void BoxCollider::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

}  // namespace engine
