#pragma once
// Draws the world as the main camera sees it: the camera's background, then
// every enabled renderer on an active entity, far to near, then by order,
// then in creation order. Bodies and the camera are drawn where the pose
// interpolator puts them, animators' overlays on top.
//
// Labels on entities under no canvas are text in the world: they sort by
// their entity's depth with the renderers, over every renderer at the same
// depth, and draw with the text renderer of the scene's interface (none
// without one). Label.hpp says how they are placed and sized.
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/OverlayMap.hpp"
#include "platform/render/PoseInterpolator.hpp"
#include "platform/render/TextureCache.hpp"

namespace engine {

class Label;
class Renderer;
class Scene;
class WorldLabels;
struct CameraView;

class WorldPass {
public:
    // Draws nothing when the scene has no main camera.
    void draw(Scene& scene, DrawList& list, TextureCache& textures, PoseInterpolator& poses, Vec2 canvasSize);

    // How many renderers the last pass drew (the rest were off screen or hidden).
    int drawnCount() const { return drawn_; }

private:
    struct Item {
        Renderer* renderer;  // or, when null, the label
        Label* label;
        float depth;
        int order;
        uint64_t entityId;
        size_t slot;  // the component's place on its entity
    };
    struct Target {
        DrawList& list;
        TextureCache& textures;
        PoseInterpolator& poses;
        const CameraView& view;
        Vec2 canvas;
    };
    template <class T>
    void gather(const Scene& scene);
    void gatherLabels(const Scene& scene);
    void drawRenderer(const Item& item, const Target& target);
    void drawLabel(const Item& item, const Target& target, WorldLabels& labels);

    std::vector<Item> items_;
    OverlayMap overlays_;
    int drawn_ = 0;
};

}  // namespace engine
