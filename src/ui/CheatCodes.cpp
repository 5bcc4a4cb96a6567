/*
 * Polls the input once per frame: each digit key that is down spawns its template above the view,
 * then a reload key loads the active scene again. The spawn height follows the main camera, so
 * drops keep pace with a climb; without a camera it counts from 0.
 */
#include "ui/CheatCodes.hpp"

#include <string>

#include "platform/input/InputState.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Random.hpp"
#include "world/WorldTags.hpp"

void CheatCodes::fields(engine::Fields<CheatCodes>& f) {
    f.field("cheatsEnabled", &CheatCodes::cheatsEnabled);
    // The table's index is the digit, so its order must match the numbered field names.
    for (size_t i = 0; i < kSpawnKeys.size(); ++i) f.field("spawnKey" + std::to_string(i), kSpawnKeys[i]);
    f.field("reloadKeys", &CheatCodes::reloadKeys);
}

void CheatCodes::onTick(float /*dt*/) {
    // Removed at the end of the frame: this frame's keys still count.
    if (!cheatsEnabled) scene().destroy(entity());
    const engine::InputState& input = scene().input();
    const engine::Entity* camera = scene().findWithTag(Korvo::worldTags().mainCamera);
    const float cameraY = camera ? camera->position().y : 0;
    for (int digit = 0; digit < 10; ++digit) {
        if (!input.keyDown(std::to_string(digit))) continue;
        const float x = static_cast<float>(scene().random().range(-2, 2));
        // The upper bound is left out of the draw: x is -2, -1, 0 or 1.
        scene().spawn(this->*kSpawnKeys[static_cast<size_t>(digit)], {x, cameraY + 16, -0.1f});
    }
    for (const std::string& key : reloadKeys) {
        if (!input.keyDown(key)) continue;
        scene().loadScene(scene().activeSceneName());
        // Two reload keys down in the same frame still ask for one load.
        break;
    }
}
