/*
 * Keeps one instance alive across loads and uses its scene to return to the remembered level.
 */
#include "ui/Korvo_UI_Scene_Manager.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"

namespace Korvo::UI {

void Korvo_UI_Scene_Manager::onCreate() {
    // A duplicate leaves before it can claim the instance or be kept across loads.
    if (instance.alive() && instance.get() != this) {
        scene().destroy(entity());
        return;
    }
    instance = this;
    entity().keepAcrossLoads();
}

void Korvo_UI_Scene_Manager::changeToPreviousLvl() {
    if (!instance.alive()) {
        engine::log::warn("Korvo_UI_Scene_Manager: no instance to load the last level with");
        return;
    }
    engine::Scene& scene = instance->scene();
    const engine::SceneSource* source = scene.source();
    // An empty name, a scene without a source and an unknown level all end in the warning, with
    // the current scene left running.
    if (lastLevel.empty() || !source || !source->hasScene(lastLevel)) {
        engine::log::warn("Korvo_UI_Scene_Manager: no known last level to go back to (\"{}\")", lastLevel);
        return;
    }
    scene.loadScene(lastLevel);
}

}  // namespace Korvo::UI
