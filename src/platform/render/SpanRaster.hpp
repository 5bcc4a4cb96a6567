#pragma once
// Our own triangle rasteriser, for drawing without a GPU. SDL's software
// renderer fills triangles a pixel at a time through its generic blenders,
// which made a busy frame cost more than the whole 60 Hz budget; this one
// works out each row's span from the edges in integers and fills it with a
// loop made for the case at hand (one colour or shaded, textured or not,
// blended or added).
//
// What it draws matches SDL's triangle path: a pixel belongs to a triangle
// when its centre lies inside (an edge shared by two triangles goes to
// exactly one of them: the top-left rule), colours are interpolated across
// the triangle, textures are sampled at the nearest texel and multiplied by
// the colour, and the blend modes are SDL's "blend" and "add". A texture
// drawn upright in one colour (what SDL copies as a stretched picture rather
// than as triangles) and magnified is smoothed between its texels, as SDL's
// stretch does.
//
//   SpanRaster raster(pixels, width, height);   // RGBA pixels, rows from the top
//   raster.clear({0, 0, 0, 255});
//   raster.setClip({0, 0, width, height});
//   raster.triangles(vertices, indices, count, &image, BlendMode::Alpha);
#include <cstddef>

#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"

namespace engine {

// A corner in output pixels (origin top-left, y down), its colour, and its
// place on the texture as fractions of its size.
struct RasterVertex {
    float x = 0, y = 0;
    Rgba8 color;
    float u = 0, v = 0;
};

// Pixels from (x0, y0) up to, not including, (x1, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class SpanRaster {
public:
    // Draws into `pixels` (not owned), `pitch` pixels a row (0: the width).
    SpanRaster(Rgba8* pixels, int width, int height, int pitch = 0);

    int width() const { return width_; }
    int height() const { return height_; }

    // Every pixel of the target, whatever the clip.
    void clear(Rgba8 color);
    // Drawing after this stays inside the rectangle (cut to the target and
    // to the rows below).
    void setClip(PixelRect clip);
    // Clearing and drawing after this touch only rows [y0, y1): one band of
    // the target, so that several rasters can draw the same triangles into
    // the bands of one target at once. A row comes out the same whichever
    // band draws it. Sets the clip to the whole band.
    void setRows(int y0, int y1);

    // Triangles of three indices into `vertices`, in order. `texture` may be
    // null (the colours alone). A triangle with a corner that is not a finite
    // number, or lies millions of pixels away, is left out.
    void triangles(const RasterVertex* vertices, const int* indices, size_t indexCount, const Image* texture,
                   BlendMode mode);
    void triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const Image* texture,
                  BlendMode mode);

private:
    Rgba8* pixels_;
    int width_, height_, pitch_;
    int rowsFrom_ = 0, rowsTo_;
    PixelRect clip_;
};

}  // namespace engine
