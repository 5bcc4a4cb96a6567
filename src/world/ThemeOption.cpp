/*
 * Finds the CubesFalling spawner on the "LevelManager" entity and asks it to switch level.
 * onSceneLoaded looks for the spawner before calling apply, so the warning is meant for callers
 * that use apply directly.
 */
#include "world/ThemeOption.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "world/CubesFalling.hpp"

void ThemeOption::apply(engine::Scene& scene, const std::string& theme) {
    engine::Entity* manager = scene.findWithTag("LevelManager");
    CubesFalling* spawner = manager ? manager->get<CubesFalling>() : nullptr;
    if (!spawner) {
        engine::log::warn("--theme {}: the scene has no spawner on \"LevelManager\"; theme unchanged", theme);
        return;
    }
    using Level = CubesFalling::LevelType;
    // Any text other than "ice" or "factory" gives mineshaft, an empty or misspelt name included.
    const Level level = theme == "ice" ? Level::ice : theme == "factory" ? Level::factory : Level::mineshaft;
    spawner->SwitchLevel(spawner->currentLevelStartHeight, level);
}

// Scenes without a spawner (a title screen) keep their own look, quietly.
void ThemeOption::onSceneLoaded(const std::string& /*sceneName*/) {
    engine::Entity* manager = scene().findWithTag("LevelManager");
    if (manager && manager->get<CubesFalling>()) apply(scene(), theme);
}
