#include "platform/render/SpanRaster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Corners are snapped to a sixteenth of a pixel; edge functions are then
// exact integers, so that neighbouring triangles neither gap nor overlap.
constexpr int64_t kSub = 16;
// Corners farther out than this are left out: the edge functions of their
// triangles would no longer fit in 64 bits.
constexpr float kMaxCoordinate = 4.0e6f;

// a * b / 255, rounded, for a and b in 0..255.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

inline int64_t ceilDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// One edge a -> b as E(p) = A p.x + B p.y + C, positive inside.
struct Edge {
    int64_t A, B, C, bias;
};

Edge edgeOf(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    Edge e;
    e.A = -(by - ay);
    e.B = bx - ax;
    e.C = -(e.A * ax + e.B * ay);
    // A pixel centre on the edge belongs to the triangle only when the edge
    // is a left or a top one (y runs down).
    const bool topLeft = e.A > 0 || (e.A == 0 && e.B > 0);
    e.bias = topLeft ? 0 : 1;
    return e;
}

// A value across the triangle as f(x, y) = f0 + dx (x - x0) + dy (y - y0).
struct Plane {
    float f0 = 0, dx = 0, dy = 0;
    float at(float x, float y, float x0, float y0) const { return f0 + dx * (x - x0) + dy * (y - y0); }
};

// What one span of the triangle draws with.
struct Shading {
    // Flat colour (no texture, or the texture's multiplier), 0..255.
    uint32_t r, g, b, a;
    // Shaded colours, 16.16 fixed point, at the span's first pixel and per pixel.
    int32_t cr, cg, cb, ca, dr, dg, db, da;
    // Texel coordinates, 16.16 fixed point.
    int64_t u, v, du, dv;
    const Rgba8* texels;
    int tw, th;
};

inline uint32_t channel16(int32_t v) { return static_cast<uint32_t>(std::clamp(v >> 16, 0, 255)); }

// Blending over: (src a + dst (255 - a)) / 255, two channels at a time, each
// in its half of a word. The source's share, with the rounding, is the same
// for every pixel of a flat span, so it is worked out once.
struct SourceShare {
    uint32_t lo, hi, keep;
    SourceShare(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
        : lo((r | (b << 16)) * a + 0x00800080u), hi((g | (255u << 16)) * a + 0x00800080u), keep(255 - a) {}
};

inline uint32_t blendedOver(uint32_t dst, const SourceShare& src) {
    const uint32_t lo = src.lo + (dst & 0x00ff00ffu) * src.keep;
    const uint32_t hi = src.hi + ((dst >> 8) & 0x00ff00ffu) * src.keep;
    return (((lo + ((lo >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu) | ((hi + ((hi >> 8) & 0x00ff00ffu)) & 0xff00ff00u);
}

inline void blendOver(Rgba8& d, const SourceShare& src) {
    uint32_t dst;
    std::memcpy(&dst, &d, 4);
    const uint32_t out = blendedOver(dst, src);
    std::memcpy(static_cast<void*>(&d), &out, 4);
}

// One colour over a row: a panel or a shade mostly lies over runs of one
// colour, so a pixel like the one before it takes the same result.
inline void blendRunOver(Rgba8* row, int count, const SourceShare& src) {
    if (count <= 0) return;
    uint32_t under, over;
    std::memcpy(&under, static_cast<const void*>(row), 4);
    over = blendedOver(under, src);
    for (int i = 0; i < count; ++i) {
        uint32_t dst;
        std::memcpy(&dst, static_cast<const void*>(row + i), 4);
        if (dst != under) under = dst, over = blendedOver(dst, src);
        std::memcpy(static_cast<void*>(row + i), &over, 4);
    }
}

inline void put(Rgba8& d, uint32_t r, uint32_t g, uint32_t b, uint32_t a, BlendMode mode) {
    if (a == 0) return;
    if (mode == BlendMode::Additive) {
        d.r = static_cast<uint8_t>(std::min<uint32_t>(255, d.r + mul255(r, a)));
        d.g = static_cast<uint8_t>(std::min<uint32_t>(255, d.g + mul255(g, a)));
        d.b = static_cast<uint8_t>(std::min<uint32_t>(255, d.b + mul255(b, a)));
        return;
    }
    if (a == 255) {
        d = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
        return;
    }
    blendOver(d, SourceShare(r, g, b, a));
}

// Two channels of a texel at a time: red and blue, or green and alpha, one
// in each half of a word.
constexpr uint32_t kLanes = 0x00ff00ffu;

// Between two lane pairs, `f` of 256 of the way from x to y.
inline uint32_t lerpLanes(uint32_t x, uint32_t y, uint32_t f) { return ((x * (256 - f) + y * f) >> 8) & kLanes; }

inline uint32_t word(const Rgba8& p) {
    uint32_t w;
    std::memcpy(&w, &p, 4);
    return w;
}

// A run of one opaque colour, a whole word a pixel.
inline void fillWords(Rgba8* row, int count, Rgba8 color) {
    const uint32_t w = word(color);
    for (int i = 0; i < count; ++i) std::memcpy(static_cast<void*>(row + i), &w, 4);
}

// Upright textures are smoothed when a texel covers more than 4/3 of a
// pixel: less magnified, smoothing shows no more than the nearest texel does.
constexpr float kSmoothBelow = 0.75f;  // texels a pixel

// Columns of a texture that one span may mix ahead of its pixels.
constexpr size_t kMixedColumns = 1024;

// A texture between the four texels around each point, times one colour:
// the way SDL stretches a picture it copies upright. Upright, the rows
// sampled stay the same along the span, and a magnified texture keeps the
// same two columns for several pixels.
template <BlendMode Mode>
void drawSmoothSpan(Rgba8* row, int count, Shading s) {
    const bool plain = s.r == 255 && s.g == 255 && s.b == 255 && s.a == 255;
    const int64_t v = s.v - 32768;  // from texel centres
    const uint32_t fy = static_cast<uint32_t>(v & 0xffff) >> 8;
    const auto line = [&](int64_t y) {
        return s.texels + static_cast<size_t>(std::clamp<int64_t>(y, 0, s.th - 1)) * static_cast<size_t>(s.tw);
    };
    const Rgba8 *top = line(v >> 16), *bottom = line((v >> 16) + 1);
    // The two rows mixed at one column.
    const auto column = [&](int64_t x, uint32_t& rb, uint32_t& ga) {
        const size_t c = static_cast<size_t>(std::clamp<int64_t>(x, 0, s.tw - 1));
        const uint32_t t = word(top[c]), b = word(bottom[c]);
        rb = lerpLanes(t & kLanes, b & kLanes, fy);
        ga = lerpLanes((t >> 8) & kLanes, (b >> 8) & kLanes, fy);
    };
    int64_t u = s.u - 32768;
    const int64_t last = u + s.du * (count - 1);
    const int64_t first = std::min(u, last) >> 16, end = (std::max(u, last) >> 16) + 2;
    if (Mode == BlendMode::Alpha && s.a == 255 && s.du <= 2 * 65536 && end - first <= static_cast<int64_t>(kMixedColumns)) {
        // A texture about as large as drawn, or larger, covered, tinted: the
        // columns the span crosses are mixed between the two rows and tinted
        // once, and each pixel only mixes its two neighbouring columns.
        uint32_t mixed[2][kMixedColumns];
        for (int64_t x = first; x < end; ++x) {
            uint32_t rb, ga;
            column(x, rb, ga);
            if (!plain) {
                rb = mul255(rb & 0xffff, s.r) | (mul255(rb >> 16, s.b) << 16);
                ga = mul255(ga & 0xffff, s.g) | (ga & 0x00ff0000u);
            }
            mixed[0][x - first] = rb;
            mixed[1][x - first] = ga;
        }
        for (int i = 0; i < count; ++i, u += s.du) {
            const size_t k = static_cast<size_t>((u >> 16) - first);
            const uint32_t fx = static_cast<uint32_t>(u & 0xffff) >> 8;
            const uint32_t w = lerpLanes(mixed[0][k], mixed[0][k + 1], fx) | (lerpLanes(mixed[1][k], mixed[1][k + 1], fx) << 8);
            Rgba8 t;
            std::memcpy(static_cast<void*>(&t), &w, 4);
            if (t.a == 255) row[i] = t;
            else put(row[i], t.r, t.g, t.b, t.a, Mode);
        }
        return;
    }
    for (int i = 0; i < count; ++i, u += s.du) {
        const int64_t x0 = u >> 16;
        uint32_t leftRb, leftGa, rightRb, rightGa;
        column(x0, leftRb, leftGa);
        column(x0 + 1, rightRb, rightGa);
        const uint32_t fx = static_cast<uint32_t>(u & 0xffff) >> 8;
        const uint32_t mixed = lerpLanes(leftRb, rightRb, fx) | (lerpLanes(leftGa, rightGa, fx) << 8);
        Rgba8 t;
        std::memcpy(static_cast<void*>(&t), &mixed, 4);
        if (plain) put(row[i], t.r, t.g, t.b, t.a, Mode);
        else put(row[i], mul255(t.r, s.r), mul255(t.g, s.g), mul255(t.b, s.b), mul255(t.a, s.a), Mode);
    }
}

template <BlendMode Mode, bool Textured, bool Shaded>
void drawSpan(Rgba8* row, int count, Shading s) {
    if constexpr (!Textured && !Shaded) {
        if (Mode == BlendMode::Alpha && s.a == 255) {
            fillWords(row, count, Rgba8{static_cast<uint8_t>(s.r), static_cast<uint8_t>(s.g),
                                        static_cast<uint8_t>(s.b), 255});
            return;
        }
        if (s.a == 0) return;
        if (Mode == BlendMode::Alpha) {
            blendRunOver(row, count, SourceShare(s.r, s.g, s.b, s.a));
            return;
        }
    }
    if constexpr (Shaded && !Textured) {
        // The colours change by the same step each pixel: when they are in
        // range at both ends of the span, they are all along it.
        const auto inRange = [count](int32_t from, int32_t step) {
            const int64_t last = static_cast<int64_t>(from) + static_cast<int64_t>(step) * (count - 1);
            return from >= 0 && from < (256 << 16) && last >= 0 && last < (256 << 16);
        };
        if (count > 0 && inRange(s.cr, s.dr) && inRange(s.cg, s.dg) && inRange(s.cb, s.db) && inRange(s.ca, s.da)) {
            for (int i = 0; i < count; ++i) {
                put(row[i], static_cast<uint32_t>(s.cr >> 16), static_cast<uint32_t>(s.cg >> 16),
                    static_cast<uint32_t>(s.cb >> 16), static_cast<uint32_t>(s.ca >> 16), Mode);
                s.cr += s.dr, s.cg += s.dg, s.cb += s.db, s.ca += s.da;
            }
            return;
        }
    }
    for (int i = 0; i < count; ++i) {
        uint32_t r = s.r, g = s.g, b = s.b, a = s.a;
        if constexpr (Shaded) {
            r = channel16(s.cr), g = channel16(s.cg), b = channel16(s.cb), a = channel16(s.ca);
            s.cr += s.dr, s.cg += s.dg, s.cb += s.db, s.ca += s.da;
        }
        if constexpr (Textured) {
            const int tx = static_cast<int>(std::clamp<int64_t>(s.u >> 16, 0, s.tw - 1));
            const int ty = static_cast<int>(std::clamp<int64_t>(s.v >> 16, 0, s.th - 1));
            s.u += s.du, s.v += s.dv;
            const Rgba8 t = s.texels[static_cast<size_t>(ty) * static_cast<size_t>(s.tw) + static_cast<size_t>(tx)];
            r = mul255(t.r, r), g = mul255(t.g, g), b = mul255(t.b, b), a = mul255(t.a, a);
        }
        put(row[i], r, g, b, a, Mode);
    }
}

using SpanFn = void (*)(Rgba8*, int, Shading);

template <BlendMode Mode>
SpanFn spanFor(bool textured, bool shaded) {
    if (textured) return shaded ? drawSpan<Mode, true, true> : drawSpan<Mode, true, false>;
    return shaded ? drawSpan<Mode, false, true> : drawSpan<Mode, false, false>;
}

bool snap(float f, int64_t& out) {
    if (!(std::fabs(f) < kMaxCoordinate)) return false;  // also NaN
    out = static_cast<int64_t>(std::lround(f * static_cast<float>(kSub)));
    return true;
}

int32_t fixed16(float f) { return static_cast<int32_t>(std::clamp(f * 65536.0f, -2.0e9f, 2.0e9f)); }
// Texel coordinates in 16.16, kept within a range whose steps along a span
// cannot overflow; a coordinate that is not a number is 0.
int64_t fixed16l(float f) {
    if (!std::isfinite(f)) return 0;
    return static_cast<int64_t>(std::clamp(static_cast<double>(f) * 65536.0, -1.0e12, 1.0e12));
}

}  // namespace

SpanRaster::SpanRaster(Rgba8* pixels, int width, int height, int pitch)
    : pixels_(pixels), width_(std::max(width, 0)), height_(std::max(height, 0)), pitch_(pitch > 0 ? pitch : width_),
      rowsTo_(height_) {
    clip_ = {0, 0, width_, height_};
}

void SpanRaster::clear(Rgba8 color) {
    for (int y = rowsFrom_; y < rowsTo_; ++y) std::fill_n(pixels_ + static_cast<ptrdiff_t>(y) * pitch_, width_, color);
}

void SpanRaster::setClip(PixelRect c) {
    clip_ = {std::clamp(c.x0, 0, width_), std::clamp(c.y0, rowsFrom_, rowsTo_), std::clamp(c.x1, 0, width_),
             std::clamp(c.y1, rowsFrom_, rowsTo_)};
}

void SpanRaster::setRows(int y0, int y1) {
    rowsFrom_ = std::clamp(y0, 0, height_);
    rowsTo_ = std::clamp(y1, rowsFrom_, height_);
    clip_ = {0, rowsFrom_, width_, rowsTo_};
}

void SpanRaster::triangles(const RasterVertex* vertices, const int* indices, size_t indexCount, const Image* texture,
                           BlendMode mode) {
    for (size_t k = 0; k + 3 <= indexCount; k += 3)
        triangle(vertices[indices[k]], vertices[indices[k + 1]], vertices[indices[k + 2]], texture, mode);
}

void SpanRaster::triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const Image* texture,
                          BlendMode mode) {
    if (clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) return;
    const RasterVertex* v[3] = {&a, &b, &c};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i)
        if (!snap(v[i]->x, X[i]) || !snap(v[i]->y, Y[i])) return;
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {  // either winding draws
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }
    // Pixels whose centres (16 x + 8) lie within the corners' box, cut to the clip.
    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    const int64_t px0 = std::max<int64_t>(ceilDiv(minX - kSub / 2, kSub), clip_.x0);
    const int64_t px1 = std::min<int64_t>(floorDiv(maxX - kSub / 2, kSub), clip_.x1 - 1);
    const int64_t py0 = std::max<int64_t>(ceilDiv(minY - kSub / 2, kSub), clip_.y0);
    const int64_t py1 = std::min<int64_t>(floorDiv(maxY - kSub / 2, kSub), clip_.y1 - 1);
    if (px0 > px1 || py0 > py1) return;

    const Edge edges[3] = {edgeOf(X[1], Y[1], X[2], Y[2]), edgeOf(X[2], Y[2], X[0], Y[0]), edgeOf(X[0], Y[0], X[1], Y[1])};

    // The values across the triangle, from the snapped corners.
    const float fx[3] = {static_cast<float>(X[0]) / kSub, static_cast<float>(X[1]) / kSub, static_cast<float>(X[2]) / kSub};
    const float fy[3] = {static_cast<float>(Y[0]) / kSub, static_cast<float>(Y[1]) / kSub, static_cast<float>(Y[2]) / kSub};
    const float det = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fx[2] - fx[0]) * (fy[1] - fy[0]);
    const auto plane = [&](float f0, float f1, float f2) {
        Plane p;
        p.f0 = f0;
        p.dx = ((f1 - f0) * (fy[2] - fy[0]) - (f2 - f0) * (fy[1] - fy[0])) / det;
        p.dy = ((f2 - f0) * (fx[1] - fx[0]) - (f1 - f0) * (fx[2] - fx[0])) / det;
        return p;
    };

    const bool textured = texture && !texture->empty();
    const Rgba8 c0 = v[0]->color, c1 = v[1]->color, c2 = v[2]->color;
    const bool shaded = !(c0 == c1 && c0 == c2);
    Shading s{};
    s.r = c0.r, s.g = c0.g, s.b = c0.b, s.a = c0.a;
    if (!shaded && !textured && s.a == 0) return;
    Plane pr, pg, pb, pa, pu, pv;
    if (shaded) {
        pr = plane(c0.r, c1.r, c2.r), pg = plane(c0.g, c1.g, c2.g);
        pb = plane(c0.b, c1.b, c2.b), pa = plane(c0.a, c1.a, c2.a);
        s.dr = fixed16(pr.dx), s.dg = fixed16(pg.dx), s.db = fixed16(pb.dx), s.da = fixed16(pa.dx);
    }
    if (textured) {
        s.texels = texture->data();
        s.tw = texture->width();
        s.th = texture->height();
        const float w = static_cast<float>(s.tw), h = static_cast<float>(s.th);
        pu = plane(v[0]->u * w, v[1]->u * w, v[2]->u * w);
        pv = plane(v[0]->v * h, v[1]->v * h, v[2]->v * h);
        s.du = fixed16l(pu.dx), s.dv = fixed16l(pv.dx);
    }
    // Upright (the texture's rows along the screen's), of one colour and
    // magnified: smoothed. About as large as drawn, or smaller, the nearest
    // texel looks the same and costs a third.
    const bool smooth = textured && !shaded && pu.dx > 0 && pv.dy > 0 && std::fabs(pu.dy) < 1e-4f * pu.dx &&
                        std::fabs(pv.dx) < 1e-4f * pv.dy && (pu.dx < kSmoothBelow || pv.dy < kSmoothBelow);
    const bool add = mode == BlendMode::Additive;
    const SpanFn span = smooth ? (add ? drawSmoothSpan<BlendMode::Additive> : drawSmoothSpan<BlendMode::Alpha>)
                               : (add ? spanFor<BlendMode::Additive>(textured, shaded) : spanFor<BlendMode::Alpha>(textured, shaded));

    for (int64_t y = py0; y <= py1; ++y) {
        const int64_t cy = y * kSub + kSub / 2, cx = px0 * kSub + kSub / 2;
        int64_t left = px0, right = px1;
        bool empty = false;
        for (const Edge& e : edges) {
            const int64_t at = e.A * cx + e.B * cy + e.C;  // E at the first pixel of the row
            const int64_t step = e.A * kSub;
            if (step > 0) left = std::max(left, px0 + ceilDiv(e.bias - at, step));
            else if (step < 0) right = std::min(right, px0 + floorDiv(at - e.bias, -step));
            else if (at < e.bias) empty = true;
        }
        if (empty || left > right) continue;
        const float sx = static_cast<float>(left) + 0.5f, sy = static_cast<float>(y) + 0.5f;
        if (shaded) {
            s.cr = fixed16(pr.at(sx, sy, fx[0], fy[0])), s.cg = fixed16(pg.at(sx, sy, fx[0], fy[0]));
            s.cb = fixed16(pb.at(sx, sy, fx[0], fy[0])), s.ca = fixed16(pa.at(sx, sy, fx[0], fy[0]));
        }
        if (textured) s.u = fixed16l(pu.at(sx, sy, fx[0], fy[0])), s.v = fixed16l(pv.at(sx, sy, fx[0], fy[0]));
        span(pixels_ + y * pitch_ + left, static_cast<int>(right - left + 1), s);
    }
}

}  // namespace engine
