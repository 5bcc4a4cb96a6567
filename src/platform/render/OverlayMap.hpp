#pragma once
// Every animator's overlay of this frame, by entity, for the drawing passes.
#include <unordered_map>

#include "platform/render/Overlay.hpp"

namespace engine {

class Entity;
class Scene;

class OverlayMap {
public:
    // Gathers the overlays of every enabled animator on an active entity.
    void collect(const Scene& scene);
    // The entity's own overlay, or nullptr.
    const Overlay* find(const Entity& entity) const;
    bool empty() const { return byEntity_.empty(); }

private:
    std::unordered_map<const Entity*, Overlay> byEntity_;
};

}  // namespace engine
