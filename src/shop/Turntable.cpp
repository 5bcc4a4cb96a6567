/*
 * Imitates a turn by rescaling the model's width each tick from an angle that wraps at 360
 * degrees.
 */
#include "shop/Turntable.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Entity.hpp"

void Turntable::fields(engine::Fields<Turntable>& f) {
    f.field("model", &Turntable::model);
    f.field("turnSpeed", &Turntable::turnSpeed);
    f.field("thinnest", &Turntable::thinnest);
}

engine::Entity* Turntable::turned() { return model ? model.get() : &entity(); }

void Turntable::onStart() {
    // Read before onTick first overwrites x; measured later, the width would already be narrowed.
    if (engine::Entity* e = turned()) width_ = e->localScale().x;
}

void Turntable::onTick(float dt) {
    engine::Entity* e = turned();
    if (!e) return;
    angle_ = std::fmod(angle_ + turnSpeed * dt, 360.0f);
    if (angle_ < 0) angle_ += 360;
    constexpr float kDegrees = 3.14159265f / 180;
    // At 60 degrees the share is 0.5; at 90 it is thinnest.
    const float across = std::max(std::fabs(std::cos(angle_ * kDegrees)), std::clamp(thinnest, 0.0f, 1.0f));
    engine::Vec3 s = e->localScale();
    s.x = width_ * across;
    e->setLocalScale(s);
}
