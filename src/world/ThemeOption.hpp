#pragma once
// The --theme option for the whole session: kept across scene loads, it
// switches every loaded scene's spawner to the theme, so each new run starts
// there too, not only the first.
#include <string>

#include "platform/scene/Component.hpp"

namespace engine {
class Scene;
}

class ThemeOption : public engine::Component {
public:
    std::string theme;  // "mineshaft", "ice" or "factory"

    // Switches `scene`'s spawner on "LevelManager" to `theme`, the way a
    // level-switch crate switches it (music, switch sound, background).
    static void apply(engine::Scene& scene, const std::string& theme);

    void onSceneLoaded(const std::string& sceneName) override;
};
