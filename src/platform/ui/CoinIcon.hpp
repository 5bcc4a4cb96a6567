#pragma once
// The coin shown inline in text for "<sprite=0>": a gold disc with a darker
// rim, an embossed inner ring and a shine. It is painted once for each pixel
// size it is shown at, so it stays crisp at any size, and then drawn as one
// quad.
#include <map>

#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/TextureCache.hpp"

namespace engine {

class CoinIcon {
public:
    // `diameter` in drawing units; `alpha` fades the whole coin (a fading label).
    void draw(DrawList& list, TextureCache& textures, Vec2 centre, float diameter, float alpha = 1);

    // The coin painted `pixels` across, with a pixel of margin on every side.
    static Image paint(int pixels);

private:
    struct Painted {
        Image image;
        TextureCache* cache = nullptr;
        TextureId texture = kNoTexture;
    };
    TextureId textureFor(TextureCache& textures, int pixels);

    std::map<int, Painted> painted_;
};

}  // namespace engine
