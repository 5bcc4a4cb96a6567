#pragma once
// The controls hint of a run: one line that names the controls of the input
// in use (a finger, the mouse, the keys; the stick and tilt schemes have
// their own; a mouse that does not act as a finger gets the keys' line).
// It is shown once the character has been in play tutorialWaitTime seconds
// without steering, or firstRunWaitTime seconds for
// a player who has never climbed a metre (a first run with the tutorial
// skipped). It fades in, fades out for good once the character steers or
// moves, and goes at once at a death.
#include <string>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
class Label;
class UiImage;
}  // namespace engine
class PlayerController;

class EnableTutorial : public engine::Component {
public:
    engine::Ref<engine::Entity> player;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Entity> tutorial;  // the hint: its first label gets the text
    float time = 0;
    bool tutorialEnd = false;
    float tutorialWaitTime = 15;
    float firstRunWaitTime = 1;
    float fadeTime = 0.5f;        // seconds to fade in, and out
    float movedDistance = 0.5f;   // metres from the start that count as having moved
    std::string fingerText = "Hold a finger where Quimbly should go";
    std::string mouseText = "Hold the mouse where Quimbly should go";
    std::string keysText = "A/D or \u2190/\u2192 to run, Space to jump";
    std::string stickText = "Drag on the left to run, tap to jump";
    std::string tiltText = "Tilt to run, touch up high to jump";

    static void fields(engine::Fields<EnableTutorial>& f);

    void onStart() override;
    void onTick(float dt) override;

    // The line for the input used last and the character's control scheme.
    std::string hintText() const;
    bool hintShown() const { return shown_; }
    float hintOpacity() const { return opacity_; }

private:
    void collectLook();
    void setOpacity(float opacity);
    void hide();

    struct Faded {
        engine::Ref<engine::Label> label;
        engine::Ref<engine::UiImage> image;
        float alpha = 1;        // the colour's own
        float effectAlpha = 1;  // a label's outline or shadow
    };
    std::vector<Faded> look_;
    bool firstRun_ = false;
    bool shown_ = false;
    bool startKnown_ = false;
    engine::Vec3 start_;
    float opacity_ = 0;
};
