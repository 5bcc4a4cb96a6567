#pragma once
// The perspective camera's conversions, as plain math: a camera at `position`
// looks along +z (at the plane z = 0 from z = -16 in the game), turned only
// about its view axis by `roll` degrees.
//
// Three spaces meet here:
//   world     x right, y up, z away from the viewer
//   viewport  (0, 0) bottom-left to (1, 1) top-right of the camera's rectangle
//   screen    canvas pixels, origin bottom-left (as touches report them)
// A point's third coordinate in viewport and screen space is its depth: the
// distance from the camera along its view, in world units.
#include "platform/math/Math.hpp"
#include "platform/math/Rect.hpp"
#include "platform/render/Affine2.hpp"

namespace engine {

struct CameraView {
    Vec3 position{0, 0, -16};
    float roll = 0;          // degrees about the view axis
    float fieldOfView = 60;  // vertical, degrees
    Vec2 screenSize{450, 800};
    Rect viewport{0, 0, 1, 1};  // normalised, within the screen

    Rect pixelRect() const;
    float aspect() const;  // width over height of the pixel rectangle
    // Half the height of the view at a depth, in world units.
    float halfHeightAt(float depth) const;

    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 viewportWithDepth) const;
    Vec3 viewportToScreen(Vec3 viewport) const;
    Vec3 screenToViewport(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const { return viewportToScreen(worldToViewport(world)); }
    Vec3 screenToWorld(Vec3 screenWithDepth) const { return viewportToWorld(screenToViewport(screenWithDepth)); }
    // Where the ray through a viewport point meets the plane z = planeZ.
    Vec3 viewportToPlane(Vec2 viewport, float planeZ) const;

    // World x, y at a world z to screen pixels: exact for anything flat at that z.
    Affine2 worldToScreenAt(float worldZ) const;
};

}  // namespace engine
