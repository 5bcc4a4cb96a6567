/*
 * Binds the camera's scene data, finds the main camera and hands the conversions a snapshot of its
 * pose and lens.
 */
#include "platform/render/Camera.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {

void Camera::fields(Fields<Camera>& f) {
    f.field("fieldOfView", &Camera::fieldOfView);
    f.field("nearClipPlane", &Camera::nearClipPlane);
    f.field("farClipPlane", &Camera::farClipPlane);
    f.field("viewportPosition", &Camera::viewportPosition);
    f.field("viewportSize", &Camera::viewportSize);
    f.field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main(const Scene& scene) {
    static const Tag kMainCamera("MainCamera");
    Entity* e = scene.findWithTag(kMainCamera);
    // Null both when no entity has the tag and when the tagged one has no Camera, so callers must
    // check.
    return e ? e->get<Camera>() : nullptr;
}

void Camera::setRect(const Rect& r) {
    viewportPosition = {r.x, r.y};
    viewportSize = {r.w, r.h};
}

// Built afresh on each call; a CameraView kept by a caller does not follow later movement or a new
// screen size.
CameraView Camera::view() const {
    CameraView v;
    v.position = entity().position();
    v.roll = entity().eulerAngles().z;
    v.fieldOfView = fieldOfView;
    v.screenSize = screenSize_;
    v.viewport = rect();
    return v;
}

}  // namespace engine
