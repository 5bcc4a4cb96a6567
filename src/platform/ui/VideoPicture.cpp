/*
 * Paints an animated landscape as a function of the time passed in, keeping no state between
 * calls. Shapes are placed in fractions of the picture, which Frame converts to canvas positions.
 * Painting runs from back to front: sky, sun, clouds, two ridges, birds.
 */
#include "platform/ui/VideoPicture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/ui/StandInCanvas.hpp"

namespace engine {

namespace {

constexpr Color kSkyTop{0.20f, 0.19f, 0.42f, 1};
constexpr Color kSkyLow{0.99f, 0.64f, 0.40f, 1};
constexpr Color kSun{1.0f, 0.94f, 0.68f, 1};
constexpr Color kGlow{1.0f, 0.86f, 0.55f, 0.55f};
constexpr Color kCloud{1.0f, 0.95f, 0.92f, 0.85f};
constexpr Color kFarHills{0.46f, 0.27f, 0.45f, 1};
constexpr Color kNearHills{0.16f, 0.26f, 0.33f, 1};
constexpr Color kBird{0.18f, 0.14f, 0.24f, 1};
constexpr int kHillStrips = 36;
constexpr float kRiseSeconds = 3.0f;

// Where a point of the picture (0..1 across and up) lands.
struct Frame {
    StandInCanvas& canvas;
    Rect rect;
    Vec2 at(float u, float v) const { return canvas.at(Vec2{rect.x + u * rect.w, rect.y + v * rect.h}); }
    // Lengths are measured against the width alone, so a circle's radius doesn't depend on the
    // picture's height.
    float across(float u) const { return canvas.units(u * rect.w); }
};

// A ridge as thin strips from the bottom of the picture up to its height there.
void drawHills(const Frame& f, Color color, const std::function<float(float)>& height) {
    for (int i = 0; i < kHillStrips; ++i) {
        // Each strip ends at exactly the fraction where the next begins, so neighbouring tops meet
        // at the same height.
        const float u0 = static_cast<float>(i) / kHillStrips, u1 = static_cast<float>(i + 1) / kHillStrips;
        const std::array<Vec2, 4> strip{f.at(u0, 0), f.at(u1, 0), f.at(u1, height(u1)), f.at(u0, height(u0))};
        f.canvas.list().fillConvex(strip, color);
    }
}

void drawSun(const Frame& f, float seconds) {
    const float t = std::clamp(seconds / kRiseSeconds, 0.0f, 1.0f);
    // Eases in and out: a quarter of the way through the time, the sun has risen only 0.0625 *
    // 2.5, about 0.16 of its path.
    const float rise = t * t * (3 - 2 * t);
    // The centre climbs from 0.22 to 0.60; it starts below the far ridge, which is painted later
    // and hides part of the disc.
    const Vec2 centre = f.at(0.64f, 0.22f + 0.38f * rise);
    const float glow = f.across(0.38f);
    // The outer colour is the glow's own with zero alpha, so it fades without shifting in hue.
    f.canvas.list().radialGradient(centre, {glow, glow}, kGlow, {kGlow.r, kGlow.g, kGlow.b, 0});
    f.canvas.list().fillCircle(centre, f.across(0.1f), kSun);
}

void drawClouds(const Frame& f, float seconds) {
    for (int i = 0; i < 2; ++i) {
        const float drift = seconds * 0.04f * (1 + 0.5f * static_cast<float>(i));
        // Wraps between -0.2 and 1.2 rather than 0 and 1. A cloud reaches at most about 0.1 from
        // its centre, so it jumps back while out of view.
        const float u = std::fmod(0.18f + 0.5f * static_cast<float>(i) + drift, 1.4f) - 0.2f;
        const float v = 0.8f - 0.12f * static_cast<float>(i);
        const float r = f.across(0.06f);
        f.canvas.list().fillEllipse(f.at(u, v), {r * 1.6f, r * 0.8f}, kCloud);
        f.canvas.list().fillCircle(f.at(u - 0.04f, v + 0.02f), r * 0.7f, kCloud);
        f.canvas.list().fillCircle(f.at(u + 0.03f, v + 0.035f), r * 0.9f, kCloud);
    }
}

void drawBirds(const Frame& f, float seconds) {
    for (int i = 0; i < 2; ++i) {
        const float k = static_cast<float>(i);
        const float u = 0.16f + 0.07f * seconds + 0.09f * k, v = 0.6f + 0.05f * k;
        // The phase offset of 1.7 keeps the two birds from flapping in unison.
        const float flap = 0.025f * std::sin(seconds * 9 + k * 1.7f);
        const float wing = 0.035f - 0.008f * k;
        const std::array<Vec2, 3> shape{f.at(u - wing, v + flap), f.at(u, v), f.at(u + wing, v + flap)};
        f.canvas.list().polyline(shape, f.canvas.units(2.5f), kBird);
    }
}

}  // namespace

void drawVideoPicture(StandInCanvas& canvas, const Rect& frame, float seconds) {
    const Frame f{canvas, frame};
    DrawList& list = canvas.list();
    // Needed because clouds and the sun's glow reach past the edges; the popClip at the end must
    // match it.
    list.pushClip(canvas.at(frame));
    list.verticalGradient(canvas.at(frame), kSkyTop, kSkyLow);
    drawSun(f, seconds);
    drawClouds(f, seconds);
    // This ridge stays between 0.27 and 0.41 and the near one between 0.11 and 0.27, so the near
    // hills never rise above the far ones.
    drawHills(f, kFarHills, [&](float u) {
        return 0.34f + 0.045f * std::sin(7 * u + 0.35f * seconds) + 0.025f * std::sin(17 * u + 1.3f);
    });
    drawHills(f, kNearHills, [&](float u) {
        return 0.19f + 0.06f * std::sin(4.5f * u - 0.8f * seconds + 1) + 0.02f * std::sin(11 * u);
    });
    drawBirds(f, seconds);
    list.popClip();
}

}  // namespace engine
