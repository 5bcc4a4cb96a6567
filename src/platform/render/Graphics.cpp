/*
 * Records a frame in painter's order, the world first and then each layer over it.
 */
#include "platform/render/Graphics.hpp"

namespace engine {

void Graphics::drawFrame(Scene& scene, uint64_t physicsSteps, float stepFraction, float pixelSize) {
    list_.clear();
    list_.setPixelSize(pixelSize);
    poses_.beginPass(physicsSteps, stepFraction);
    world_.draw(scene, list_, textures_, poses_, canvas_);
    poses_.endPass();
    const FrameContext frame{scene, list_, textures_, canvas_};
    for (const Layer& layer : layers_) {
        layer(frame);
        // Keeps one layer's blend mode from leaking into the next.
        list_.setBlend(BlendMode::Alpha);
    }
    textures_.firstFrameDrawn();
}

}  // namespace engine
