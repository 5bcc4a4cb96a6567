/*
 * Derives one scale and offset at construction, which both conversions share so that each undoes
 * the other.
 */
#include "platform/math/Letterbox.hpp"

#include <algorithm>

namespace engine {

Letterbox::Letterbox(Vec2 canvasSize, Vec2 outputSize) : canvas_(canvasSize), output_(outputSize) {
    // For an empty size, scale 1 and offset 0 remain, so toCanvas() does not divide by zero.
    if (canvas_.x <= 0 || canvas_.y <= 0 || output_.x <= 0 || output_.y <= 0) return;
    scale_ = std::min(output_.x / canvas_.x, output_.y / canvas_.y);
    offset_ = {(output_.x - canvas_.x * scale_) * 0.5f, (output_.y - canvas_.y * scale_) * 0.5f};
}

Vec2 Letterbox::toOutput(Vec2 p) const {
    return {offset_.x + p.x * scale_, offset_.y + (canvas_.y - p.y) * scale_};
}

Vec2 Letterbox::toCanvas(Vec2 q) const {
    return {(q.x - offset_.x) / scale_, canvas_.y - (q.y - offset_.y) / scale_};
}

}  // namespace engine
