/*
 * Builds tileable noise from an integer hash of lattice points. The lattice coordinates are
 * wrapped to the period before hashing, which is what makes opposite edges match. value() blends
 * four hashed corners, fbm() sums several layers of value(), and cells() measures distances to
 * hashed points.
 */
#include "platform/render/Noise.hpp"

#include <cmath>

namespace engine::noise {

namespace {

// The remainder takes the sign of v, so with period 4, -1 stays -1 and is lifted to 3. The period
// must be above zero.
int wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}

uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

uint32_t hashBits(int x, int y, uint32_t seed) {
    return mix(static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ mix(seed + 0x9e3779b9u));
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216, still
// below 1.
float unit(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777216.0f; }

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float hash(int x, int y, uint32_t seed) { return unit(hashBits(x, y, seed)); }

float value(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
    // With period 4 and x = 3.5 the corners are 3 and 4, and 4 wraps to 0, the tile's first
    // column.
    const int xa = wrap(x0, period), xb = wrap(x0 + 1, period);
    const int ya = wrap(y0, period), yb = wrap(y0 + 1, period);
    const float top = lerp(hash(xa, ya, seed), hash(xb, ya, seed), fx);
    const float bottom = lerp(hash(xa, yb, seed), hash(xb, yb, seed), fx);
    return lerp(top, bottom, fy);
}

float fbm(float x, float y, int period, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += value(x, y, period, seed + static_cast<uint32_t>(o) * 101u) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        // The period doubles with the coordinates, so each octave repeats over the same stretch of
        // the texture.
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

Cells cells(float x, float y, int period, uint32_t seed) {
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Cells out{1e9f, 1e9f, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = wrap(cx + dx, period), gy = wrap(cy + dy, period);
            const uint32_t bits = hashBits(gx, gy, seed);
            // The hash uses the wrapped cell but the position the unwrapped one, so distances stay
            // right across the seam.
            const float px = static_cast<float>(cx + dx) + 0.15f + 0.7f * unit(bits);
            const float py = static_cast<float>(cy + dy) + 0.15f + 0.7f * unit(mix(bits));
            const float dist = std::hypot(px - x, py - y);
            if (dist < out.nearest) {
                out.second = out.nearest;
                out.nearest = dist;
                out.id = bits;
            } else if (dist < out.second) {
                out.second = dist;
            }
        }
    }
    return out;
}

}  // namespace engine::noise
