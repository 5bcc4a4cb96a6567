/*
 * Adds rate times elapsed time to an offset on each late tick and hands it to the one renderer the
 * index picks.
 */
#include "world/texture_scroll.hpp"

#include "platform/render/Renderer.hpp"
#include "platform/scene/Entity.hpp"

void texture_scroll::fields(engine::Fields<texture_scroll>& f) {
    f.field("materialIndex", &texture_scroll::materialIndex);
    f.field("uvAnimationRate", &texture_scroll::uvAnimationRate);
    f.field("textureName", &texture_scroll::textureName);
    f.field("uvOffset", &texture_scroll::uvOffset);
}

void texture_scroll::onLateTick(float dt) {
    uvOffset += uvAnimationRate * dt;
    const std::vector<engine::Renderer*> renderers = entity().getAll<engine::Renderer>();
    // An index with no renderer skips the update, though the offset has already advanced.
    if (materialIndex < 0 || materialIndex >= static_cast<int>(renderers.size())) return;
    engine::Renderer* renderer = renderers[static_cast<size_t>(materialIndex)];
    if (renderer->enabled()) renderer->setTextureOffset(textureName, uvOffset);
}
