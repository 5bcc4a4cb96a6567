#pragma once
// Text that stands in the world among the renderers: a height sign on the
// shaft wall, a marker at a height. The world pass sorts it by depth with the
// renderers and draws it over every renderer at the same depth; the interface
// layer, which owns the fonts, provides it (WorldLabels), so that such text is
// as sharp as the interface's own.
#include <vector>

#include "platform/render/CameraView.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/DrawPose.hpp"
#include "platform/render/TextureCache.hpp"

namespace engine {

class Component;
class Scene;

class WorldText {
public:
    virtual ~WorldText() = default;
    // The scene's pieces of world text, each a component whose entity places it.
    virtual void collect(const Scene& scene, std::vector<const Component*>& out) const = 0;
    // Draws one of them, its entity drawn at `pose` (its z the depth), as `view` sees it.
    virtual void draw(const Component& text, DrawList& list, TextureCache& textures, const CameraView& view,
                      const DrawPose& pose) = 0;
};

}  // namespace engine
