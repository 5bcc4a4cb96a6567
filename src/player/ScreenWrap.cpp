#include "player/ScreenWrap.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

void ScreenWrap::fields(engine::Fields<ScreenWrap>& f) {
    f.field("overrideConstraintByScreenSize", &ScreenWrap::overrideConstraintByScreenSize);
    f.field("leftConstraint", &ScreenWrap::leftConstraint);
    f.field("rightConstraint", &ScreenWrap::rightConstraint);
    f.field("bufferScaleOffset", &ScreenWrap::bufferScaleOffset);
    f.field("buffer", &ScreenWrap::buffer);
}

engine::Vec3 ScreenWrap::GetWorldPositionOnPlane(engine::Vec3 screenPosition, float z) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return {screenPosition.x, screenPosition.y, z};
    return camera->viewportToPlane(screenPosition.xy(), z);
}

void ScreenWrap::onStart() {
    buffer = entity().lossyScale().x + bufferScaleOffset;
    // The view is taken as centred on x = 0, so its left edge gives both sides.
    if (overrideConstraintByScreenSize && engine::Camera::main(scene())) {
        leftConstraint = GetWorldPositionOnPlane({0, 0, 0}, 0).x;
        rightConstraint = -leftConstraint;
    }
}

// A wrapped entity lands exactly on the other side's threshold, so it does
// not wrap back in the same frame.
void ScreenWrap::onTick(float) {
    engine::Vec3 p = entity().position();
    if (p.x < leftConstraint - buffer) {
        p = {rightConstraint + buffer, p.y, 0};
        entity().setPosition(p);
    }
    if (p.x > rightConstraint + buffer) {
        p = {leftConstraint - buffer, p.y, 0};
        entity().setPosition(p);
    }
}
