#include "platform/ui/CoinIcon.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr int kMargin = 1;

struct Layer {
    Vec2 centre;  // in coin radii from the coin's centre, y down (image rows)
    Vec2 radii;   // in coin radii
    Color color;
};

// Back to front. The shine sits up and to the left, where the light comes from.
const Layer kLayers[] = {
    {{0, 0.08f}, {1, 1}, {0.45f, 0.28f, 0.05f, 0.55f}},     // drop shadow
    {{0, 0}, {1, 1}, {0.72f, 0.48f, 0.08f, 1}},             // rim
    {{0, 0}, {0.84f, 0.84f}, {1.0f, 0.80f, 0.20f, 1}},      // face
    {{0, 0}, {0.60f, 0.60f}, {0.86f, 0.60f, 0.10f, 1}},     // inner ring
    {{0.03f, 0.03f}, {0.50f, 0.50f}, {1.0f, 0.86f, 0.32f, 1}},
    {{-0.32f, -0.38f}, {0.30f, 0.16f}, {1, 1, 0.92f, 0.65f}},  // shine
};

// How much of the pixel at `p` an ellipse covers, with a one-pixel soft edge.
float coverage(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 d = p - centre;
    const float n = std::sqrt((d.x * d.x) / (radii.x * radii.x) + (d.y * d.y) / (radii.y * radii.y));
    const float outside = (n - 1) * std::min(radii.x, radii.y);  // roughly pixels beyond the edge
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace

Image CoinIcon::paint(int pixels) {
    const int size = pixels + 2 * kMargin;
    const float radius = static_cast<float>(pixels) * 0.5f * 0.93f;  // room for the shadow below
    const Vec2 middle{static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f - radius * 0.04f};
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied
            for (const Layer& layer : kLayers) {
                const float c = layer.color.a * coverage(p, middle + layer.centre * radius, layer.radii * radius);
                r = layer.color.r * c + r * (1 - c);
                g = layer.color.g * c + g * (1 - c);
                b = layer.color.b * c + b * (1 - c);
                a = c + a * (1 - c);
            }
            if (a > 0) image.set(x, y, Color{r / a, g / a, b / a, a});
        }
    return image;
}

TextureId CoinIcon::textureFor(TextureCache& textures, int pixels) {
    Painted& p = painted_[pixels];
    if (p.image.empty()) p.image = paint(pixels);
    const std::string name = "ui/coin/" + std::to_string(pixels);
    if (p.cache != &textures || textures.name(p.texture) != name) {
        p.texture = textures.add(name, p.image);
        p.cache = &textures;
    }
    return p.texture;
}

void CoinIcon::draw(DrawList& list, TextureCache& textures, Vec2 centre, float diameter, float alpha) {
    const float unit = list.pixelSize();
    const int pixels = std::clamp(static_cast<int>(std::lround(diameter / unit)), 2, 256);
    if (alpha <= 0) return;
    const TextureId texture = textureFor(textures, pixels);
    const float half = (static_cast<float>(pixels) * 0.5f + kMargin) * unit;
    const Vec2 c{std::round(centre.x / unit) * unit, std::round(centre.y / unit) * unit};
    list.texturedQuad({c + Vec2{-half, -half}, c + Vec2{half, -half}, c + Vec2{half, half}, c + Vec2{-half, half}}, texture,
                      {1, 1, 1, alpha});
}

}  // namespace engine
