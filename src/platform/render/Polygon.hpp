#pragma once
// Outlines of the basic shapes as point lists, and the few polygon facts the
// drawing needs. Points run counter-clockwise (with y up).
#include <span>
#include <vector>

#include "platform/math/Math.hpp"

namespace engine::polygon {

void rect(Vec2 centre, Vec2 size, std::vector<Vec2>& out);
// `segments` per quarter circle; a radius of 0 gives the four corners.
void roundedRect(Vec2 centre, Vec2 size, float radius, int segments, std::vector<Vec2>& out);
void ellipse(Vec2 centre, Vec2 radii, int segments, std::vector<Vec2>& out);

// Positive for counter-clockwise points.
float signedArea(std::span<const Vec2> points);
bool isConvex(std::span<const Vec2> points);
// Triangles of a simple polygon (ear clipping), as index triples into `points`.
void triangulate(std::span<const Vec2> points, std::vector<int>& indices);

// Segments that keep a circle of this radius (in pixels) within a quarter
// pixel of round.
int circleSegments(float radiusPixels);

}  // namespace engine::polygon
