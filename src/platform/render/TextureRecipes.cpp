/*
 * Paints the built-in textures in code, each by a function that returns a 256 by 256 image. Most
 * recipes give `paintEach` a function from a pixel's place to its colour; `cracks` instead gathers
 * strokes in a mask and turns that into alpha. The table `kRecipes` joins names to functions, and
 * the three public functions all read it. Randomness comes from noise calls with fixed seeds, so
 * changing a seed changes the picture.
 */
#include "platform/render/TextureRecipes.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/ColorMath.hpp"
#include "platform/render/Noise.hpp"

namespace engine {

namespace {

constexpr int kSize = 256;
constexpr float kTau = 6.28318530717958647692f;

// Goes from 0 at `e0` to 1 at `e1`, flat at both ends: halfway, t = 0.5 gives 0.25 * 2 = 0.5. The
// two edges must differ, as their difference is the divisor.
float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Uses floor, so negatives wrap upwards too: -0.25 gives 0.75.
float frac(float v) { return v - std::floor(v); }

// Runs `paint(u, v)` for every pixel; u, v in [0, 1) from the top-left.
Image paintEach(const std::function<Color(float u, float v, int x, int y)>& paint) {
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            img.set(x, y, paint(static_cast<float>(x) / kSize, static_cast<float>(y) / kSize, x, y));
    return img;
}

Image stone() {
    return paintEach([](float u, float v, int, int) {
        const noise::Cells c = noise::cells(u * 5, v * 5, 5, 11);
        // The difference is 0 where two cells meet and grows inwards, so it serves as the distance
        // from a joint: mortar up to 0.03, pure rock from 0.11, a blend between.
        const float edge = c.second - c.nearest;
        // Hashing the cell's id gives the whole stone one tone; the remainder keeps the number
        // small enough for an int.
        const float tone = 0.78f + 0.22f * noise::hash(static_cast<int>(c.id % 977), 0, 12);
        const float grain = noise::fbm(u * 16, v * 16, 16, 4, 13);
        const float bevel = 0.82f + 0.18f * smoothstep(0.0f, 0.35f, edge);
        const Color rock = shade({0.90f, 0.84f, 0.76f, 1}, tone * bevel * (0.78f + 0.4f * grain));
        const Color mortar = shade({0.36f, 0.31f, 0.27f, 1}, 0.8f + 0.4f * grain);
        return lerpColor(mortar, rock, smoothstep(0.03f, 0.11f, edge));
    });
}

Image bricks() {
    constexpr int kRow = 32, kBrick = 64, kMortar = 3;
    return paintEach([](float u, float v, int x, int y) {
        const int row = y / kRow;
        // Odd rows move by half a brick and wrap: in row 1, x = 240 becomes 272 % 256 = 16, in
        // column 0. Four bricks and eight rows fit the image exactly, so the pattern carries on
        // across its borders.
        const int shifted = (x + (row % 2) * (kBrick / 2)) % kSize;
        const int column = shifted / kBrick;
        const int bx = shifted % kBrick, by = y % kRow;
        const float speckle = noise::fbm(u * 32, v * 32, 32, 3, 21);
        // Distance to the nearest side of the brick, from 0. Each brick gives up three pixels all
        // round, so a joint between two is six pixels wide.
        const int fromEdge = std::min({bx, kBrick - 1 - bx, by, kRow - 1 - by});
        if (fromEdge < kMortar) return shade({0.78f, 0.75f, 0.69f, 1}, 0.85f + 0.25f * speckle);
        const float tone = 0.85f + 0.25f * noise::hash(column, row, 22);
        const float rim = 0.8f + 0.2f * smoothstep(static_cast<float>(kMortar), kMortar + 5.0f, static_cast<float>(fromEdge));
        return shade({0.74f, 0.38f, 0.27f, 1}, tone * rim * (0.82f + 0.35f * speckle));
    });
}

Image ice() {
    return paintEach([](float u, float v, int, int) {
        const noise::Cells c = noise::cells(u * 4, v * 4, 4, 31);
        const float edge = c.second - c.nearest;
        const float facet = 0.9f + 0.14f * noise::hash(static_cast<int>(c.id % 613), 1, 32);
        const float frost = noise::fbm(u * 8, v * 8, 8, 4, 33);
        // The high power leaves thin streaks: a sine of 0.9 falls to about 0.08. Without the
        // `max`, the negative half of the wave would show as streaks too, since the power is even.
        const float streak = std::pow(std::max(0.0f, std::sin(frac(u + v) * kTau * 3)), 24.0f);
        Color col = shade({0.74f, 0.89f, 1.0f, 0.78f}, facet * (0.9f + 0.2f * frost));
        col = lerpColor(col, {1, 1, 1, 0.92f}, 0.55f * streak);
        return lerpColor({0.95f, 0.99f, 1, 0.95f}, col, smoothstep(0.0f, 0.05f, edge));
    });
}

// A dome lit from the top-left: 0 outside, else its brightness.
float rivetLight(int x, int y, int cx, int cy, float radius) {
    const float dx = (static_cast<float>(x) - cx) / radius, dy = (static_cast<float>(y) - cy) / radius;
    const float r2 = dx * dx + dy * dy;
    if (r2 >= 1) return 0;
    // The height of a unit dome over this point, which is also how far its surface faces the
    // viewer. At the centre the light is 0.55 + 0.6 * 0.7 = 0.97.
    const float nz = std::sqrt(1 - r2);
    // The lower limit of 0.2 keeps the dark side apart from the 0 that means outside the rivet.
    return std::clamp(0.55f + 0.6f * (-dx * 0.5f - dy * 0.5f + nz * 0.7f), 0.2f, 1.3f);
}

Image steel() {
    constexpr int kBorder = 7;
    return paintEach([](float u, float, int x, int y) {
        // The first part depends on the row alone, which draws the brush marks as lines across the
        // panel.
        const float brushed = 0.6f * noise::hash(y, 0, 41) + 0.4f * noise::value(u * 4, static_cast<float>(y) / 4, 4, 42);
        Color col = shade({0.63f, 0.66f, 0.71f, 1}, 0.88f + 0.18f * brushed);
        if (x < kBorder || y < kBorder) col = shade(col, 1.18f);
        if (x >= kSize - kBorder || y >= kSize - kBorder) col = shade(col, 0.68f);
        for (int cy : {22, 128, 234})
            for (int cx : {22, 128, 234}) {
                // Leaves out the middle of the three by three grid, so eight rivets remain around
                // the border.
                if (cx == 128 && cy == 128) continue;
                const float light = rivetLight(x, y, cx, cy, 8);
                if (light > 0) col = shade({0.70f, 0.72f, 0.76f, 1}, light);
                else if (std::hypot(x - cx - 1.5f, y - cy - 1.5f) < 9.5f) col = shade(col, 0.7f);  // the rivet's shadow
            }
        return col;
    });
}

Image hazard() {
    return paintEach([](float u, float v, int, int) {
        const float t = frac((u + v) * 4);
        // How far `t` moves from one pixel to the next, 4 / 256 = 0.0156. The ramps below are 1.5
        // pixels wide, which smooths the stripe edges.
        const float pixel = 4.0f / kSize;
        const float yellow = smoothstep(0.0f, pixel * 1.5f, t) * (1 - smoothstep(0.5f, 0.5f + pixel * 1.5f, t));
        const float wear = noise::fbm(u * 16, v * 16, 16, 4, 51);
        Color col = lerpColor({0.13f, 0.12f, 0.11f, 1}, {0.98f, 0.78f, 0.13f, 1}, yellow);
        col = shade(col, 0.8f + 0.3f * wear);
        if (noise::hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 52) > 0.985f) col = shade(col, 0.6f);
        return col;
    });
}

Image wood() {
    constexpr int kPlank = 64;
    return paintEach([](float u, float v, int x, int y) {
        const int plank = y / kPlank;
        const float warp = noise::fbm(u * 4, v * 4, 4, 3, 61);
        // Six rings to a plank, as 24 go over the full height. The warp bends them, and the
        // plank's number shifts the phase so that neighbours differ.
        const float ring = 0.5f + 0.5f * std::sin((v * 24 + warp * 3 + plank * 0.37f) * kTau);
        const float tone = 0.9f + 0.15f * noise::hash(plank, 0, 62);
        Color col = lerpColor({0.52f, 0.34f, 0.20f, 1}, {0.80f, 0.60f, 0.40f, 1}, std::pow(ring, 0.6f));
        col = shade(col, tone * (0.9f + 0.15f * noise::fbm(u * 64, v * 4, 64, 2, 63)));
        // One knot a plank, kept off the seams.
        const float kx = noise::hash(plank, 1, 64) * kSize, ky = plank * kPlank + 20 + noise::hash(plank, 2, 64) * 24;
        float dx = std::fabs(x - kx);
        // Takes the shorter way round the image: x = 250 and a knot at 4 are 10 apart, not 246, so
        // a knot at one side continues on the other.
        dx = std::min(dx, kSize - dx);
        const float knot = std::hypot(dx / 11, (y - ky) / 6);
        if (knot < 1) col = shade(col, 0.55f + 0.35f * std::fabs(std::sin(knot * 9)));
        const int inPlank = y % kPlank;
        if (inPlank < 2) col = shade(col, 0.45f);
        else if (inPlank < 4) col = shade(col, 1.15f);
        return col;
    });
}

// Draws a tapering line into an alpha mask (kept as the maximum).
void strokeInto(std::vector<float>& mask, Vec2 a, Vec2 b, float width) {
    // Only the box around the stroke is visited, cut to the image. A stroke wholly outside gives
    // an empty range, so callers may run past the border.
    const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - width - 1));
    const int x1 = std::min(kSize - 1, static_cast<int>(std::max(a.x, b.x) + width + 1));
    const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - width - 1));
    const int y1 = std::min(kSize - 1, static_cast<int>(std::max(a.y, b.y) + width + 1));
    const Vec2 ab = b - a;
    // Keeps the division below defined when both ends are the same point; the stroke is then a
    // dot.
    const float len2 = std::max(ab.dot(ab), 1e-6f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float t = std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f);
            const float dist = (p - (a + ab * t)).length();
            // Full inside the line, fading over one pixel at its edge: width 4.5 gives 1 up to
            // 1.75 from the middle and 0 from 2.75. The width is constant here; the taper comes
            // from `crackFrom` passing a smaller one each step.
            const float alpha = std::clamp(width * 0.5f - dist + 0.5f, 0.0f, 1.0f);
            float& m = mask[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)];
            m = std::max(m, alpha);
        }
}

void crackFrom(std::vector<float>& mask, Vec2 at, float angle, float width, int steps, uint32_t seed, int depth) {
    // Ends after `steps` pieces or once the line is too thin. An arm from `cracks` has 15 pieces
    // of 7 pixels, 105 in all, and so stops short of the border 128 away.
    for (int i = 0; i < steps && width > 0.6f; ++i) {
        angle += (noise::hash(i, depth, seed) - 0.5f) * 0.9f;
        const Vec2 next = at + Vec2{std::cos(angle), std::sin(angle)} * 7.0f;
        strokeInto(mask, at, next, width);
        at = next;
        width *= 0.93f;
        // Branches start at depths 0 and 1 only, which bounds the recursion. Each has half the
        // steps, a thinner line and a seed of its own, so it does not repeat its parent's bends.
        if (depth < 2 && noise::hash(i, depth, seed + 7) > 0.82f)
            crackFrom(mask, at, angle + (noise::hash(i, 3, seed) > 0.5f ? 0.8f : -0.8f), width * 0.7f, steps / 2,
                      seed * 31 + static_cast<uint32_t>(i), depth + 1);
    }
}

Image cracks() {
    std::vector<float> mask(static_cast<size_t>(kSize) * kSize, 0.0f);
    const Vec2 centre{kSize * 0.5f, kSize * 0.5f};
    constexpr int kArms = 6;
    for (int arm = 0; arm < kArms; ++arm) {
        // Each arm strays by up to 0.6 of its sixth of the circle, so neighbours start at least 24
        // degrees apart.
        const float angle = (arm + noise::hash(arm, 0, 71) * 0.6f) * kTau / kArms;
        crackFrom(mask, centre, angle, 4.5f, 15, 72 + static_cast<uint32_t>(arm), 0);
    }
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            img.set(x, y, Color{1, 1, 1, mask[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)]});
    return img;
}

Image lava() {
    return paintEach([](float u, float v, int, int) {
        const noise::Cells c = noise::cells(u * 4, v * 4, 4, 81);
        const float edge = c.second - c.nearest;
        const float heat = noise::fbm(u * 8, v * 8, 8, 4, 82);
        const Color melt = lerpColor({1.0f, 0.45f, 0.08f, 1}, {1.0f, 0.92f, 0.45f, 1}, heat);
        // The crust is redder near the cracks, where `edge` is small, and darkens towards the
        // middle of a plate.
        const Color crust = lerpColor({0.22f, 0.06f, 0.03f, 1}, {0.55f, 0.12f, 0.04f, 1},
                                      (1 - smoothstep(0.05f, 0.4f, edge)) * 0.8f + heat * 0.2f);
        return lerpColor(melt, crust, smoothstep(0.06f, 0.2f, edge));
    });
}

Image softNoise() {
    return paintEach([](float u, float v, int, int) {
        const float n = noise::fbm(u * 8, v * 8, 8, 5, 91);
        return Color{0.5f + 0.5f * n, 0.5f + 0.5f * n, 0.5f + 0.5f * n, 1};
    });
}

// Dull diagonal bands: the look of something that cannot be used just now,
// whatever colour it is tinted.
Image hatch() {
    return paintEach([](float u, float v, int, int) {
        // The distance from the middle of each period, doubled: 0 at the middle and 1 at both
        // ends, so nothing jumps where `fmod` wraps.
        const float band = smoothstep(0.35f, 0.5f, std::fabs(std::fmod((u + v) * 6, 1.0f) - 0.5f) * 2);
        const float shade = 0.38f + 0.14f * band + 0.06f * noise::fbm(u * 8, v * 8, 8, 3, 93);
        return Color{shade, shade, shade, 1};
    });
}

struct Recipe {
    const char* name;
    Image (*make)();
};

// A new recipe needs only a line here. `TextureCache` uses the name as a file name and as a line
// of its list, so it must hold no slash or line break.
constexpr Recipe kRecipes[] = {
    {"stone", stone}, {"bricks", bricks}, {"ice", ice},     {"steel", steel}, {"hazard", hazard},
    {"wood", wood},   {"cracks", cracks}, {"lava", lava},   {"noise", softNoise},
    {"hatch", hatch},
};

}  // namespace

std::optional<Image> makeProceduralTexture(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return r.make();
    return std::nullopt;
}

// Answers without painting, so it is cheap enough to ask before looking for a kept file.
bool isProceduralTexture(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return true;
    return false;
}

std::vector<std::string> proceduralTextureNames() {
    std::vector<std::string> names;
    for (const Recipe& r : kRecipes) names.emplace_back(r.name);
    return names;
}

}  // namespace engine
