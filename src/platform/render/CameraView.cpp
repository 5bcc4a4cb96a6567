/*
 * Converts points between world, viewport and screen for a perspective camera. The world and
 * viewport conversions rest on halfHeightAt, which gives the visible half height at a depth, and
 * aspect, which derives the width from it. Screen conversions then only scale and shift by the
 * pixel rectangle.
 */
#include "platform/render/CameraView.hpp"

#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Depths this close to the camera would divide by zero; they keep their side.
float safeDepth(float depth) {
    constexpr float kTiny = 1e-6f;
    if (std::fabs(depth) >= kTiny) return depth;
    return depth < 0 ? -kTiny : kTiny;
}

}  // namespace

Rect CameraView::pixelRect() const {
    return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.w * screenSize.x,
            viewport.h * screenSize.y};
}

float CameraView::aspect() const {
    const Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

// With a field of view of 60 degrees and depth 16 this is about 9.24 units.
float CameraView::halfHeightAt(float depth) const { return std::tan(fieldOfView * 0.5f * kDegToRad) * depth; }

Vec3 CameraView::worldToViewport(Vec3 world) const {
    const Vec3 d = world - position;
    const Vec2 local = rotated(d.xy(), -roll);
    const float halfH = halfHeightAt(safeDepth(d.z));
    const float halfW = halfH * aspect();
    // The depth is returned as it was, not as safeDepth changed it, so a negative z still marks a
    // point behind the camera.
    return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), d.z};
}

Vec3 CameraView::viewportToWorld(Vec3 v) const {
    const float halfH = halfHeightAt(v.z);
    const float halfW = halfH * aspect();
    const Vec2 local{(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH};
    return position + Vec3(rotated(local, roll), v.z);
}

Vec3 CameraView::viewportToScreen(Vec3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

Vec3 CameraView::screenToViewport(Vec3 s) const {
    const Rect r = pixelRect();
    return {r.w != 0 ? (s.x - r.x) / r.w : 0.0f, r.h != 0 ? (s.y - r.y) / r.h : 0.0f, s.z};
}

Vec3 CameraView::viewportToPlane(Vec2 v, float planeZ) const {
    return viewportToWorld({v.x, v.y, planeZ - position.z});
}

Affine2 CameraView::worldToScreenAt(float worldZ) const {
    const Rect r = pixelRect();
    // Pixels per world unit at this depth: 800 pixels over 18.48 units is about 43.3.
    const float k = r.h / (2 * halfHeightAt(safeDepth(worldZ - position.z)));
    const Vec2 centre = r.center();
    // The order matters: the camera must be at the origin before turning and scaling, and the
    // centre is added last, in pixels.
    return Affine2::translation(-position.xy())
        .then(Affine2::rotation(-roll))
        .then(Affine2::scale({k, k}))
        .then(Affine2::translation(centre));
}

}  // namespace engine
