#pragma once
// Builds each frame's drawing, with no window or SDL in sight: the world as
// the main camera sees it, then the layers added on top (the interface, then
// the full-screen fade), into one DrawList in canvas pixels. A backend
// (SdlRenderer) then shows it; tests read the list directly.
//
//   Graphics graphics;                      // the 450x800 portrait canvas
//   graphics.addLayer([&](const FrameContext& f) { ui.draw(f); });
//   graphics.setWorldText(&ui.worldLabels());   // labels in the world
//   graphics.drawFrame(scene, physicsSteps, stepFraction, pixelSize);
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/PoseInterpolator.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/render/WorldPass.hpp"

namespace engine {

class Scene;

// What a layer is handed to draw with.
struct FrameContext {
    Scene& scene;
    DrawList& list;
    TextureCache& textures;
    Vec2 canvasSize;
};

class Graphics {
public:
    using Layer = std::function<void(const FrameContext&)>;

    explicit Graphics(Vec2 canvasSize = {450, 800}) : canvas_(canvasSize) {}

    Vec2 canvasSize() const { return canvas_; }
    void setCanvasSize(Vec2 size) { canvas_ = size; }
    TextureCache& textures() { return textures_; }
    const DrawList& drawList() const { return list_; }
    PoseInterpolator& poses() { return poses_; }
    const WorldPass& world() const { return world_; }

    // Layers draw after the world, in the order they were added.
    void addLayer(Layer layer) { layers_.push_back(std::move(layer)); }
    // Where the world's text comes from (WorldText.hpp); none: the world has no text.
    void setWorldText(WorldText* text) { world_.setText(text); }

    // `physicsSteps` run so far and the step fraction the accumulator holds
    // (for smoothing bodies); `pixelSize` is canvas units per output pixel.
    void drawFrame(Scene& scene, uint64_t physicsSteps, float stepFraction, float pixelSize);

private:
    Vec2 canvas_;
    TextureCache textures_;
    DrawList list_;
    PoseInterpolator poses_;
    WorldPass world_;
    std::vector<Layer> layers_;
};

}  // namespace engine
