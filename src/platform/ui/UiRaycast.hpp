#pragma once
// What lies under a screen point: the top-most element that catches presses
// (raycastTarget, on an active entity, enabled), over every canvas, and the
// element that takes a press landing on it.
#include <optional>

#include "platform/math/Math.hpp"
#include "platform/ui/UiElement.hpp"

namespace engine {

class Scene;

struct UiHit {
    UiElement* element = nullptr;
    UiBox box;
};

std::optional<UiHit> raycastTop(const Scene& scene, Vec2 screenPoint, Vec2 screenSize);

// The element itself if it takes presses, else the first element that does on
// its entity or the nearest entity above it, up to its canvas; nullptr if none.
UiElement* pressReceiverOf(UiElement& hit);

// The receiver of a press at a screen point, or nullptr.
UiElement* receiverAt(const Scene& scene, Vec2 screenPoint, Vec2 screenSize);

}  // namespace engine
