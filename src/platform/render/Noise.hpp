#pragma once
// Deterministic, tileable noise for procedural textures. Every function takes
// a `period` in lattice cells: the pattern repeats after that many cells in x
// and y, so a texture made from it tiles without a seam. Values come from an
// integer hash, the same on every machine.
#include <cstdint>

#include "platform/math/Math.hpp"

namespace engine::noise {

// A hash of a lattice point, in [0, 1).
float hash(int x, int y, uint32_t seed);

// Smooth value noise in [0, 1).
float value(float x, float y, int period, uint32_t seed);

// Fractal sum of `octaves` value noises, each twice as fine and half as
// strong; in [0, 1).
float fbm(float x, float y, int period, int octaves, uint32_t seed);

// Cellular noise: one random point per cell.
struct Cells {
    float nearest = 0;  // distance to the nearest point, in cells
    float second = 0;   // distance to the second nearest
    uint32_t id = 0;    // which point is nearest (stable per cell)
};
Cells cells(float x, float y, int period, uint32_t seed);

}  // namespace engine::noise
