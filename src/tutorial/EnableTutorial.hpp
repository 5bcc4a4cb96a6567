#pragma once
// The controls hint of a run: shown once the character has been in play
// tutorialWaitTime seconds without steering, hidden for good at the first
// steering or at a death.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}
class PlayerController;

class EnableTutorial : public engine::Component {
public:
    engine::Ref<engine::Entity> player;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Entity> tutorial;  // the hint
    float time = 0;
    bool tutorialEnd = false;
    float tutorialWaitTime = 15;

    static void fields(engine::Fields<EnableTutorial>& f);

    void onStart() override;
    void onTick(float dt) override;
};
