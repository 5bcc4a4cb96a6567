#pragma once
// The menu's account of the last run: its height, the best height ever and
// the coins it brought, on the labels tagged "climed", "highScore" and
// "coinsText" (each skipped when the menu shows no such label).
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

namespace Korvo::UI {

class Korvo_UI_MainMenu : public engine::Component {
public:
    engine::Ref<engine::Entity> climbedText, highScore, coinText;

    static void fields(engine::Fields<Korvo_UI_MainMenu>&) {}
    void onTick(float dt) override;
};

}  // namespace Korvo::UI
