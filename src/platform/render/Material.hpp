#pragma once
// A renderer's look as one value: colour, texture and where the texture sits.
// Game code copies it from a renderer and puts it back, or swaps in another
// (a ghost look given in scene data):
//   Material start = renderer.material();
//   renderer.setMaterial(ghostMaterial);
//
// Scene data (as a record, or flat on a renderer):
//   color          tints the texture; white shows it as made (white)
//   texture        a texture name, e.g. "stone" ("" for none)
//   textureOffset  in texture repeats; scroll it to move the texture ([0, 0])
//   textureScale   repeats across the shape ([1, 1])
#include <string>

#include "platform/math/Math.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

struct Material {
    Color color{1, 1, 1, 1};
    std::string texture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};

    bool operator==(const Material&) const = default;

    static void fields(Fields<Material>& f) {
        f.field("color", &Material::color);
        f.field("texture", &Material::texture);
        f.field("textureOffset", &Material::textureOffset);
        f.field("textureScale", &Material::textureScale);
    }
};

}  // namespace engine
