/*
 * Turns the stages of a press into a tint and a click. The press methods keep held_ and over_,
 * which isPressed combines for subtreeTint. pressEnded settles whether the release counts and then
 * hands over to invokeClick, which runs the bound operations before the listeners.
 */
#include "platform/ui/Button.hpp"

namespace engine {

void Button::fields(Fields<Button>& f) {
    f.field("interactable", &Button::interactable);
    f.field("normalColor", &Button::normalColor);
    f.field("pressedColor", &Button::pressedColor);
    f.field("disabledColor", &Button::disabledColor);
    f.field("onClick", &Button::onClick);
    elementFields(f);
}

void Button::invokeClick() {
    // Copies, so that a handler may add listeners or rebind the button.
    const std::vector<Operation> operations = onClick;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const Operation& op : operations) op();
    for (const auto& listener : listeners)
        if (listener) listener();
}

Color Button::subtreeTint() const {
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Button::pressBegan(const UiPress& press) {
    held_ = true;
    over_ = press.over;
}

void Button::pressMoved(const UiPress& press) { over_ = press.over; }

void Button::pressEnded(const UiPress& press) {
    // Worked out before held_ is cleared. A press cancelled earlier, as by onDisable, has left
    // held_ false and so cannot click.
    const bool click = held_ && press.over && interactable && isActiveAndEnabled();
    // Cleared before the handlers run, so that they find the button already released.
    held_ = false;
    over_ = false;
    if (click) invokeClick();
}

void Button::pressCancelled() {
    held_ = false;
    over_ = false;
}

}  // namespace engine
