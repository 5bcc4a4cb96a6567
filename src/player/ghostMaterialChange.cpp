/*
 * Swaps the material on the entity's renderer between the ghost look and the one it started with,
 * which is remembered once before the first swap.
 */
#include "player/ghostMaterialChange.hpp"

#include "platform/render/Renderer.hpp"
#include "platform/scene/Entity.hpp"

void ghostMaterialChange::fields(engine::Fields<ghostMaterialChange>& f) {
    f.field("ghostMaterial", &ghostMaterialChange::ghostMaterial);
}

void ghostMaterialChange::onStart() { keepStartMaterial(); }

// Also taken on the first change, for a ghost that begins before this part has started.
void ghostMaterialChange::keepStartMaterial() {
    // Without this guard, a second ChangeToGhost() would record the ghost material as the start
    // material.
    if (kept_) return;
    if (const engine::Renderer* r = entity().get<engine::Renderer>()) startMaterial = r->material();
    kept_ = true;
}

void ghostMaterialChange::ChangeToGhost() {
    keepStartMaterial();
    if (engine::Renderer* r = entity().get<engine::Renderer>()) r->setMaterial(ghostMaterial);
}

void ghostMaterialChange::ChangeBack() {
    keepStartMaterial();
    if (engine::Renderer* r = entity().get<engine::Renderer>()) r->setMaterial(startMaterial);
}
