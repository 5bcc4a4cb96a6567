/*
 * Draws the game's scene into the window whenever the game calls its draw hook.
 */
#include "platform/host/FramePresenter.hpp"

#include "platform/host/Game.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"

namespace engine {

FramePresenter::FramePresenter(Game& game, Graphics& graphics, SdlRenderer& renderer)
    : game_(game), graphics_(graphics), renderer_(renderer) {
    // The hook holds `this`, so the destructor has to clear it.
    game_.setDrawHook([this](float stepFraction) { draw(stepFraction); });
}

FramePresenter::~FramePresenter() { game_.setDrawHook(nullptr); }

void FramePresenter::draw(float stepFraction) {
    const Letterbox box = renderer_.letterbox(graphics_.canvasSize());
    // The last argument is the inverse of the letterbox scale: a scale of 2 passes 0.5.
    graphics_.drawFrame(game_.scene(), game_.stats().physicsSteps, stepFraction, 1.0f / box.scale());
    renderer_.render(graphics_.drawList(), graphics_.textures(), box);
}

}  // namespace engine
