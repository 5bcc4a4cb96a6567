/*
 * Lays a rectangle out inside its parent's, in the parent's coordinates.
 */
#include "platform/ui/UiRect.hpp"

namespace engine {

Rect UiRect::place(const Rect& parent, Vec2 offset) const {
    const Vec2 lo{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    const Vec2 hi{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    const Vec2 span = hi - lo + size;
    const Vec2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    const Vec2 pivotAt = anchorPoint + offset;
    return {pivotAt.x - pivot.x * span.x, pivotAt.y - pivot.y * span.y, span.x, span.y};
}

void UiRect::stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Replaces any earlier size: inset 10 in a 200-wide parent gives 200 - 20 = 180, starting 10
    // in when the pivot is centred.
    size = {-2 * inset, -2 * inset};
}

}  // namespace engine
