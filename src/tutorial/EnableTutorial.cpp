#include "tutorial/EnableTutorial.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ProfileKeys.hpp"
#include "platform/input/InputState.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiImage.hpp"
#include "player/PlayerController.hpp"

void EnableTutorial::fields(engine::Fields<EnableTutorial>& f) {
    f.field("tutorial", &EnableTutorial::tutorial);
    f.field("tutorialWaitTime", &EnableTutorial::tutorialWaitTime);
    f.field("firstRunWaitTime", &EnableTutorial::firstRunWaitTime);
    f.field("fadeTime", &EnableTutorial::fadeTime);
    f.field("movedDistance", &EnableTutorial::movedDistance);
    f.field("fingerText", &EnableTutorial::fingerText);
    f.field("mouseText", &EnableTutorial::mouseText);
    f.field("keysText", &EnableTutorial::keysText);
    f.field("stickText", &EnableTutorial::stickText);
    f.field("tiltText", &EnableTutorial::tiltText);
}

void EnableTutorial::onStart() {
    player = scene().findWithTag("Player");
    playerController = player ? player->get<PlayerController>() : nullptr;
    // A player who did the tutorial has climbed in it; one who skipped it
    // starts with no best height at all.
    firstRun_ = scene().store().getInt(Korvo::ProfileKeys::HighestReach, 0) <= 0;
    collectLook();
}

// The hint's labels and images, with the opacity the scene gave each, so
// that fading scales them all alike.
void EnableTutorial::collectLook() {
    look_.clear();
    engine::Entity* hint = tutorial.get();
    if (!hint) return;
    std::vector<engine::Label*> labels;
    hint->getAllInChildren(labels, true);
    for (engine::Label* l : labels) look_.push_back({l, {}, l->color.a, l->effectColor.a});
    std::vector<engine::UiImage*> images;
    hint->getAllInChildren(images, true);
    for (engine::UiImage* i : images) look_.push_back({{}, i, i->color.a, 1});
}

void EnableTutorial::setOpacity(float opacity) {
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
    for (Faded& f : look_) {
        if (engine::Label* l = f.label.get()) {
            l->color.a = f.alpha * opacity_;
            l->effectColor.a = f.effectAlpha * opacity_;
        }
        if (engine::UiImage* i = f.image.get()) i->color.a = f.alpha * opacity_;
    }
}

void EnableTutorial::hide() {
    shown_ = false;
    setOpacity(0);
    if (tutorial) tutorial->setActive(false);
}

std::string EnableTutorial::hintText() const {
    const PlayerController* c = playerController.get();
    const auto scheme = c ? c->controlType : PlayerController::ControlType::followFinger;
    const engine::InputState& input = scene().input();
    const engine::InputDevice device = input.lastDevice();
    // A mouse that only points steers nothing: the keys are what plays, also
    // before any input (a player who chose so sits at a desktop).
    const bool pointerOnly = !input.mouseActsAsFinger() &&
                             (device == engine::InputDevice::Mouse || device == engine::InputDevice::None);
    if (device == engine::InputDevice::Keys || pointerOnly) return keysText;
    switch (scheme) {
        case PlayerController::ControlType::tilt: return tiltText;
        case PlayerController::ControlType::virtualJoystick:
        case PlayerController::ControlType::stickWithJumpButton: return stickText;
        case PlayerController::ControlType::followFinger: break;
    }
    return device == engine::InputDevice::Mouse ? mouseText : fingerText;
}

void EnableTutorial::onTick(float dt) {
    const bool inPlay = player && player->activeInHierarchy();
    PlayerController* c = playerController.get();
    if (inPlay && !startKnown_) {
        start_ = player->position();
        startKnown_ = true;
    }
    if (c && c->playerIsDead) {
        tutorialEnd = true;
        if (shown_ || (tutorial && tutorial->activeSelf())) hide();
    } else if (!tutorialEnd && c) {
        const engine::Vec3 at = inPlay ? player->position() : start_;
        const bool moved = startKnown_ && std::hypot(at.x - start_.x, at.y - start_.y) > movedDistance;
        if (c->moveXBounded != 0 || moved) {
            tutorialEnd = true;
            if (!shown_) hide();
        }
    }
    // Fading is for the eye: it runs in real time, whatever the game's speed.
    const float fadeStep = fadeTime > 0 ? scene().time().unscaledDeltaTime / fadeTime : 1;
    if (tutorialEnd) {
        // Once the character is off, a shown hint fades away.
        if (!shown_) return;
        setOpacity(opacity_ - fadeStep);
        if (opacity_ <= 0) hide();
        return;
    }
    // The menu before the run is not time without steering.
    if (!inPlay) return;
    time += dt;
    if (time < (firstRun_ ? std::min(firstRunWaitTime, tutorialWaitTime) : tutorialWaitTime) || !tutorial) return;
    if (!shown_) {
        shown_ = true;
        setOpacity(0);
        tutorial->setActive(true);
    }
    if (engine::Label* line = tutorial->getInChildren<engine::Label>()) {
        std::string text = hintText();
        if (line->text != text) line->text = std::move(text);
    }
    setOpacity(opacity_ + fadeStep);
}
