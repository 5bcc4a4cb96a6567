#pragma once
// The camera component. The main camera is the one on the entity tagged
// "MainCamera". Its pose is its entity's: it looks along +z and turns only
// about z (rotations about x and y are ignored).
//
// Scene data:
//   fieldOfView        vertical, degrees (60)
//   nearClipPlane      nothing nearer than this is drawn (0.3)
//   farClipPlane       nothing farther than this is drawn (1000)
//   viewportPosition   bottom-left of the camera's rectangle, 0..1 of the screen ([0, 0])
//   viewportSize       its size, 0..1 of the screen ([1, 1])
//   backgroundColor    fills the rectangle before the world is drawn
#include "platform/math/Rect.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

class Scene;

class Camera : public Component {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vec2 viewportPosition{0, 0};
    Vec2 viewportSize{1, 1};
    Color backgroundColor{0.08f, 0.07f, 0.09f, 1};

    static void fields(Fields<Camera>& f);

    // The camera of the entity tagged "MainCamera", or nullptr.
    static Camera* main(const Scene& scene);

    // Screen pixels are canvas pixels; the drawing pass keeps this current.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // The viewport rectangle, normalised (as scene data gives it).
    Rect rect() const { return {viewportPosition.x, viewportPosition.y, viewportSize.x, viewportSize.y}; }
    void setRect(const Rect& r);
    Rect pixelRect() const { return view().pixelRect(); }

    Vec3 worldToScreen(Vec3 world) const { return view().worldToScreen(world); }
    // `screen` is in pixels with z the depth: the distance along the view.
    Vec3 screenToWorld(Vec3 screen) const { return view().screenToWorld(screen); }
    Vec3 worldToViewport(Vec3 world) const { return view().worldToViewport(world); }
    Vec3 viewportToWorld(Vec3 viewport) const { return view().viewportToWorld(viewport); }
    Vec3 viewportToScreen(Vec3 viewport) const { return view().viewportToScreen(viewport); }
    Vec3 screenToViewport(Vec3 screen) const { return view().screenToViewport(screen); }
    // Where the ray through a viewport point meets the plane z = planeZ.
    Vec3 viewportToPlane(Vec2 viewport, float planeZ) const { return view().viewportToPlane(viewport, planeZ); }

    // The conversions from the entity's real pose.
    CameraView view() const;

private:
    Vec2 screenSize_{450, 800};
};

}  // namespace engine
