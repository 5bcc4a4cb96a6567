#pragma once
// One frame's drawing, recorded as triangles in canvas pixels (origin
// bottom-left, y up) and replayed by a backend (the SDL renderer, or a test
// reading the vertices). Everything that draws - the world, particles, the
// interface, the fade - writes here; none of it sees SDL.
//
// Draw order is the order of the calls. Consecutive triangles that share a
// texture, blend mode and clip rectangle form one batch, which the backend
// sends in one call.
//
// Filled shapes get a soft edge one output pixel wide so that slanted and
// curved edges do not stair-step; set the pixel size (canvas units per output
// pixel) before drawing.
//
// Text: an interface layer renders glyphs into an Image, adds it to the
// TextureCache, and draws it with texturedQuad() or triangles().
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/math/Rect.hpp"
#include "platform/render/TextureCache.hpp"

namespace engine {

struct DrawVertex {
    Vec2 position;  // canvas pixels
    Color color;    // multiplies the texture
    Vec2 uv;        // image space: (0, 0) top-left, (1, 1) bottom-right
};

enum class BlendMode { Alpha, Additive };

struct DrawBatch {
    TextureId texture = kNoTexture;
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    Rect clip;  // canvas pixels, when clipped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// A part of an image: u, v from the top-left, as fractions of its size.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class DrawList {
public:
    // Empties the list; keeps the pixel size.
    void clear();

    void setPixelSize(float canvasUnitsPerPixel) { pixelSize_ = canvasUnitsPerPixel > 0 ? canvasUnitsPerPixel : 1; }
    float pixelSize() const { return pixelSize_; }
    void setBlend(BlendMode mode) { blend_ = mode; }
    BlendMode blend() const { return blend_; }
    // Drawing after this is cut to the rectangle (within any outer one).
    void pushClip(const Rect& rect);
    void popClip();

    // ---- shapes -------------------------------------------------------------
    void fillRect(const Rect& rect, Color color);
    void fillRoundedRect(const Rect& rect, float radius, Color color);
    void fillCircle(Vec2 centre, float radius, Color color);
    void fillEllipse(Vec2 centre, Vec2 radii, Color color);
    // Any simple polygon; a convex one gets the soft edge.
    void fillPolygon(std::span<const Vec2> points, Color color);
    void fillConvex(std::span<const Vec2> points, Color color);
    // A convex polygon with its own colour and texture place at each corner (no soft edge).
    void fillConvex(std::span<const DrawVertex> vertices, TextureId texture);
    // Only the soft edge outside a convex outline: for outlines filled some other way.
    void softEdge(std::span<const Vec2> points, Color color);
    // The band between two outlines with the same number of points.
    void fillRing(std::span<const Vec2> outer, std::span<const Vec2> inner, Color color);
    void line(Vec2 a, Vec2 b, float width, Color color);
    void polyline(std::span<const Vec2> points, float width, Color color, bool closed = false);
    void verticalGradient(const Rect& rect, Color top, Color bottom);
    void radialGradient(Vec2 centre, Vec2 radii, Color inner, Color outer);
    // Corners in the order bottom-left, bottom-right, top-right, top-left, so
    // the quad may be turned; `uv` is the part of the image shown.
    void texturedQuad(const std::array<Vec2, 4>& corners, TextureId texture, Color tint, UvRect uv = {});
    // Raw triangles: `indices` index into `vertices`.
    void triangles(std::span<const DrawVertex> vertices, std::span<const int> indices, TextureId texture);

    // Segments for a circle of this canvas radius at the current pixel size.
    int segmentsFor(float radius) const;

    // ---- reading, for backends and tests ----------------------------------------
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }

private:
    void useBatch(TextureId texture);
    int addVertex(Vec2 position, Color color, Vec2 uv = {});
    void addIndex(int i);
    void addTriangle(int a, int b, int c);
    // The fringe around points already added from `first` on.
    void addFringe(int first, std::span<const Vec2> points, Color color);

    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<Rect> clips_;
    std::vector<Vec2> scratch_;
    float pixelSize_ = 1;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
