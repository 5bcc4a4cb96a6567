#pragma once
// Draws the world as the main camera sees it: the camera's background, then
// every enabled renderer on an active entity, far to near, then by order,
// then in creation order. Bodies and the camera are drawn where the pose
// interpolator puts them, animators' overlays on top.
//
// Text in the world (WorldText.hpp), when the pass is given a source of it,
// sorts by its entity's depth with the renderers, over every renderer at the
// same depth.
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/OverlayMap.hpp"
#include "platform/render/PoseInterpolator.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/render/WorldText.hpp"

namespace engine {

class Component;
class Renderer;
class Scene;
struct CameraView;

class WorldPass {
public:
    // Draws nothing when the scene has no main camera.
    void draw(Scene& scene, DrawList& list, TextureCache& textures, PoseInterpolator& poses, Vec2 canvasSize);
    // Where the world's text comes from; none: no text is drawn.
    void setText(WorldText* text) { text_ = text; }

    // How many renderers the last pass drew (the rest were off screen or hidden).
    int drawnCount() const { return drawn_; }

private:
    struct Item {
        Renderer* renderer;  // or, when null, the text
        const Component* text;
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
    void gatherText(const Scene& scene);
    void drawRenderer(const Item& item, const Target& target);
    void drawText(const Item& item, const Target& target);

    std::vector<Item> items_;
    std::vector<const Component*> texts_;
    OverlayMap overlays_;
    WorldText* text_ = nullptr;
    int drawn_ = 0;
};

}  // namespace engine
