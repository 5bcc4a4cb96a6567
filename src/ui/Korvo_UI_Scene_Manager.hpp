#pragma once
// The memory of a level to go back to. The first one made outlives every
// scene load; later copies remove their entity.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace Korvo::UI {

class Korvo_UI_Scene_Manager : public engine::Component {
public:
    static inline std::string lastLevel;
    static inline engine::Ref<Korvo_UI_Scene_Manager> instance;

    static void fields(engine::Fields<Korvo_UI_Scene_Manager>&) {}

    static void setLastLevel(const std::string& level) { lastLevel = level; }
    static std::string getLastLevel() { return lastLevel; }
    // Loads the remembered level; a name the game does not know loads nothing.
    static void changeToPreviousLvl();

    void onCreate() override;
};

}  // namespace Korvo::UI
