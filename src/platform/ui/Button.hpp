#pragma once
// A pressable element. A click is a press that begins on the button and is
// released on it; one released elsewhere, or cancelled, does nothing. The
// button tints its own entity's drawing and everything below it: normal,
// darker while held, greyed and faded when not interactable (which also
// ignores presses, though they still do not reach the game).
//
// The handlers are the operations bound in scene data, then those added by
// code, in the order they were added.
//
// Scene data:
//   interactable    (true)
//   normalColor     (white)
//   pressedColor    (78% grey)
//   disabledColor   (60% grey, 55% opaque)
//   onClick         a list of operations, e.g. ["@Purgatory:Korvo_UI_Purgatory.RespawnByCoin"]
//   raycastTarget   (true)
#include <functional>
#include <vector>

#include "platform/ui/UiElement.hpp"

namespace engine {

class Button : public UiElement {
public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    std::vector<Operation> onClick;

    static void fields(Fields<Button>& f);

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    // Runs every handler now, as a click would, interactable or not.
    void invokeClick();
    bool isPressed() const { return held_ && over_; }

    Color subtreeTint() const override;
    bool takesPresses() const override { return true; }
    bool interactableNow() const override { return interactable; }
    void pressBegan(const UiPress& press) override;
    void pressMoved(const UiPress& press) override;
    void pressEnded(const UiPress& press) override;
    void pressCancelled() override;
    void onDisable() override { pressCancelled(); }

private:
    std::vector<std::function<void()>> listeners_;
    bool held_ = false;
    bool over_ = false;
};

}  // namespace engine
