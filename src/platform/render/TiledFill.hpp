#pragma once
// Fills a convex outline with a repeating texture. The drawing backend only
// samples inside one copy of an image (uv in [0, 1]), so the outline is cut
// along the seams between copies and each piece drawn with its own part.
#include <span>

#include "platform/render/DrawList.hpp"

namespace engine {

// `uvs` are texture repeats with v up, one per point (scene data's texture
// offset and scale are in these units). `edge` is the soft edge's colour,
// usually the tint times the image's mean colour.
void fillTiled(DrawList& list, std::span<const Vec2> points, std::span<const Vec2> uvs, TextureId texture,
               Color tint, Color edge);

}  // namespace engine
