/*
 * Scans the holder's children each tick and registers those it has not met yet. Registering draws
 * the template the tile will spawn as its neighbour and writes it into the tile's Tiling. The
 * first registered tile sets the column's step, which later ones are made to use. A counter shared
 * between calls decides when the draw switches from the standard table to the variation table.
 */
#include "world/BackgroundTiling.hpp"

#include <climits>

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "world/Tiling.hpp"
#include "world/WeightedPick.hpp"

void BackgroundTiling::weightedSpawning::fields(engine::Fields<weightedSpawning>& f) {
    f.field("obj", &weightedSpawning::obj);
    f.field("weight", &weightedSpawning::weight);
}

void BackgroundTiling::fields(engine::Fields<BackgroundTiling>& f) {
    f.field("standardBackgrounds", &BackgroundTiling::standardBackgrounds);
    f.field("variationBackgrounds", &BackgroundTiling::variationBackgrounds);
    f.field("minBetweenVariation", &BackgroundTiling::minBetweenVariation);
    f.field("maxBetweenVariation", &BackgroundTiling::maxBetweenVariation);
    f.field("sinceLastVariation", &BackgroundTiling::sinceLastVariation);
    f.field("backgroundHeight", &BackgroundTiling::backgroundHeight);
}

void BackgroundTiling::onStart() {
    if (const Tiling* first = entity().getInChildren<Tiling>()) backgroundHeight = first->spriteHeight;
    drawVariationDistance();
}

void BackgroundTiling::onTick(float) {
    for (engine::Entity* child : entity().children()) {
        if (!child->alive() || registered_.count(child->id())) continue;
        if (spawnedBackgrounds.empty()) {
            NewBackground(*child, false);
            if (const Tiling* tile = child->get<Tiling>()) backgroundHeight = tile->spriteHeight;
        } else {
            NewBackground(*child, true);
        }
    }
}

void BackgroundTiling::NewBackground(engine::Entity& newBackground, bool forceHeight) {
    spawnedBackgrounds.emplace_back(&newBackground);
    registered_.insert(newBackground.id());
    Tiling* tile = newBackground.get<Tiling>();
    // Drawn before the Tiling check, so a child without one still advances the variation count.
    engine::TemplateRef next = GetNextBackgroundType();
    if (!tile) return;
    tile->objToSpawn = std::move(next);
    if (forceHeight) tile->spriteHeight = backgroundHeight;
}

engine::TemplateRef BackgroundTiling::GetNextBackgroundType() {
    // With a target of 3, two standard picks bring the count to 1 and 2; the third reaches 3,
    // picks a variation and restarts at 0.
    ++sinceLastVariation;
    if (sinceLastVariation < currentVariationTargetDistance) return pick(standardBackgrounds);
    sinceLastVariation = 0;
    drawVariationDistance();
    return pick(variationBackgrounds);
}

int BackgroundTiling::CalcTotalWeight(const std::vector<weightedSpawning>& list) {
    // The total is compared as a 64-bit number, so a sum too big for int becomes INT_MAX instead
    // of wrapping.
    return static_cast<int>(std::min<std::int64_t>(Korvo::totalWeight(list), INT_MAX));
}

void BackgroundTiling::drawVariationDistance() {
    currentVariationTargetDistance = scene().random().range(minBetweenVariation, maxBetweenVariation);
}

engine::TemplateRef BackgroundTiling::pick(const std::vector<weightedSpawning>& table) {
    const int row = Korvo::drawWeightedRow(table, scene().random());
    return row < 0 ? engine::TemplateRef() : table[static_cast<size_t>(row)].obj;
}
