/*
 * Works out how a canvas is placed on the screen.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>

namespace engine {

CanvasFit CanvasFit::of(Vec2 canvasSize, Vec2 screenSize) {
    CanvasFit fit;
    // The default fit has scale 1, so toCanvas never divides by zero here.
    if (canvasSize.x <= 0 || canvasSize.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return fit;
    // For 450 x 800 on 1080 x 1600, min(2.4, 2) gives 2, and the offset is (90, 0).
    fit.scale = std::min(screenSize.x / canvasSize.x, screenSize.y / canvasSize.y);
    fit.offset = (screenSize - canvasSize * fit.scale) * 0.5f;
    return fit;
}

}  // namespace engine
