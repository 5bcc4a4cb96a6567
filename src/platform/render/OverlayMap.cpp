/*
 * Merges the overlays of all active animators into one entry per entity, rebuilt by each
 * collect().
 */
#include "platform/render/OverlayMap.hpp"

#include "platform/render/Animator.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {

void OverlayMap::collect(const Scene& scene) {
    byEntity_.clear();
    for (const Animator* animator : scene.findObjectsOfType<Animator>()) {
        if (!animator->isActiveAndEnabled()) continue;
        // Several animators may target one entity: its entry starts neutral and combine() adds
        // each in turn. Targets that resolve to null are skipped.
        for (const auto& [target, overlay] : animator->overlays())
            if (const Entity* e = target.get()) byEntity_[e].combine(overlay);
    }
}

const Overlay* OverlayMap::find(const Entity& entity) const {
    auto it = byEntity_.find(&entity);
    return it == byEntity_.end() ? nullptr : &it->second;
}

}  // namespace engine
