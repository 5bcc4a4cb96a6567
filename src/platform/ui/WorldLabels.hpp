#pragma once
// Text in the world: a Label on an entity that is under no canvas (a height
// sign on the shaft wall, a marker at a height) is drawn by the world pass
// among the renderers, with the interface's text renderer so that it is as
// sharp as the interface's own. Label.hpp says how such a label is placed
// and sized.
#include <vector>

#include "platform/render/WorldText.hpp"

namespace engine {

class Label;
class Scene;
class TextRenderer;

class WorldLabels final : public WorldText {
public:
    explicit WorldLabels(TextRenderer& text) : text_(text) {}

    // The scene's enabled labels on active entities under no canvas.
    void collect(const Scene& scene, std::vector<const Component*>& out) const override;
    // Draws a label whose entity is drawn at `pose` (its z the depth) as `view` sees it.
    void draw(const Component& label, DrawList& list, TextureCache& textures, const CameraView& view,
              const DrawPose& pose) override;

private:
    TextRenderer& text_;
};

}  // namespace engine
