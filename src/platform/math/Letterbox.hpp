#pragma once
// Fits the fixed logical canvas (portrait 9:16 by default) into an output of
// any size: the largest uniform scale that fits, centred, with bars on the
// two spare sides. Canvas positions have their origin at the bottom-left;
// output pixels (window, surface, mouse) have theirs at the top-left.
#include "platform/math/Math.hpp"
#include "platform/math/Rect.hpp"

namespace engine {

class Letterbox {
public:
    Letterbox() = default;
    Letterbox(Vec2 canvasSize, Vec2 outputSize);

    Vec2 canvasSize() const { return canvas_; }
    Vec2 outputSize() const { return output_; }
    float scale() const { return scale_; }  // output pixels per canvas pixel
    // The canvas's area in output pixels, top-left origin.
    Rect outputArea() const { return {offset_.x, offset_.y, canvas_.x * scale_, canvas_.y * scale_}; }

    Vec2 toOutput(Vec2 canvasPoint) const;
    Vec2 toCanvas(Vec2 outputPoint) const;

private:
    Vec2 canvas_{450, 800};
    Vec2 output_{450, 800};
    Vec2 offset_;
    float scale_ = 1;
};

}  // namespace engine
