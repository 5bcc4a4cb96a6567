#include "tutorial/EnableTutorial.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/PlayerController.hpp"

void EnableTutorial::fields(engine::Fields<EnableTutorial>& f) {
    f.field("tutorial", &EnableTutorial::tutorial);
    f.field("tutorialWaitTime", &EnableTutorial::tutorialWaitTime);
}

void EnableTutorial::onStart() {
    player = scene().findWithTag("Player");
    playerController = player ? player->get<PlayerController>() : nullptr;
}

void EnableTutorial::onTick(float dt) {
    if (PlayerController* c = playerController.get(); c && (c->moveXBounded != 0 || c->playerIsDead)) {
        tutorialEnd = true;
        if (tutorial) tutorial->setActive(false);
    }
    if (tutorialEnd) return;
    // The menu before the run is not time without steering.
    if (!player || !player->activeInHierarchy()) return;
    time += dt;
    if (time >= tutorialWaitTime && tutorial) tutorial->setActive(true);
}
