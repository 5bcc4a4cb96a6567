#pragma once
// Draws the world as the main camera sees it: the camera's background, then
// every enabled renderer on an active entity, far to near, then by order,
// then in creation order. Bodies and the camera are drawn where the pose
// interpolator puts them, animators' overlays on top.
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/OverlayMap.hpp"
#include "platform/render/PoseInterpolator.hpp"
#include "platform/render/TextureCache.hpp"

namespace engine {

class Renderer;
class Scene;

class WorldPass {
public:
    // Draws nothing when the scene has no main camera.
    void draw(Scene& scene, DrawList& list, TextureCache& textures, PoseInterpolator& poses, Vec2 canvasSize);

    // How many renderers the last pass drew (the rest were off screen or hidden).
    int drawnCount() const { return drawn_; }

private:
    struct Item {
        Renderer* renderer;
        float depth;
        int order;
        uint64_t entityId;
        size_t slot;  // the component's place on its entity
    };
    template <class T>
    void gather(const Scene& scene);

    std::vector<Item> items_;
    OverlayMap overlays_;
    int drawn_ = 0;
};

}  // namespace engine
