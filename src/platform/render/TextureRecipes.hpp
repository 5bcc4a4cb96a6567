#pragma once
// The procedural textures the world is painted with, by name:
//   "stone"   warm cobbles with dark mortar
//   "bricks"  running-bond bricks
//   "ice"     pale translucent facets with highlights
//   "steel"   a brushed steel panel with rivets
//   "hazard"  diagonal yellow and black stripes
//   "wood"    timber planks with grain and knots
//   "cracks"  white cracks on transparent (tint them with the renderer colour)
//   "lava"    dark crust floating on glowing melt
//   "noise"   soft grey noise
// All but "cracks" tile seamlessly. The renderer's colour multiplies them, so
// white shows a texture as made. Each is the same on every run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.hpp"

namespace engine {

// The image for a known name; nothing for an unknown one.
std::optional<Image> makeProceduralTexture(std::string_view name);
std::vector<std::string> proceduralTextureNames();
bool isProceduralTexture(std::string_view name);

}  // namespace engine
