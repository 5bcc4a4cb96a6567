/*
 * Maps a finger's x along the element's rectangle to a value, and the value back to a handle
 * position for drawing. Drags and setValue() share one path: constrain, stop if nothing changed,
 * store, then run the scene's operations and after them the listeners added from code. Reading
 * constrains again, so the limits hold even after minValue or maxValue is changed.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>

#include "platform/render/ColorMath.hpp"
#include "platform/services/Rounding.hpp"

namespace engine {

void Slider::fields(Fields<Slider>& f) {
    f.field("minValue", &Slider::minValue);
    f.field("maxValue", &Slider::maxValue);
    f.field("value", &Slider::value_);
    f.field("wholeNumbers", &Slider::wholeNumbers);
    f.field("interactable", &Slider::interactable);
    f.field("onValueChanged", &Slider::onValueChanged);
    f.field("trackColor", &Slider::trackColor);
    f.field("fillColor", &Slider::fillColor);
    f.field("handleColor", &Slider::handleColor);
    elementFields(f);
}

float Slider::constrained(float v) const {
    // The limits may be given in reverse, and std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = static_cast<float>(roundHalfEven(v));
    return v;
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: from 10 to 0, a value of 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValue(float v) {
    v = constrained(v);
    // A drag that stays on the same whole number ends here and runs no handlers.
    if (v == value_) return;
    value_ = v;
    // The loops run over copies because a handler may add a listener or alter the operations. The
    // value is stored before that, so handlers already read the new one.
    const std::vector<Operation> operations = onValueChanged;
    const auto listeners = listeners_;
    for (const Operation& op : operations) op();
    for (const auto& listener : listeners)
        if (listener) listener(v);
}

void Slider::follow(const UiPress& press) {
    const Rect& r = press.box.rect;
    if (r.w <= 0) return;
    const float t = std::clamp((press.position.x - r.x) / r.w, 0.0f, 1.0f);
    // From 0 to 10, t = 0.26 gives 2.6, which a whole-number slider stores as 3.
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::draw(UiDrawContext& ctx, const UiBox& box) {
    const Rect& r = box.rect;
    if (r.empty()) return;
    const Color dim = interactable ? Color{1, 1, 1, 1} : Color{0.7f, 0.7f, 0.7f, 0.6f};
    const Color tint = multiply(ctx.tint, dim);
    const float trackHeight = std::max(r.h * 0.36f, ctx.list.pixelSize() * 2);
    const Rect track{r.x, r.center().y - trackHeight * 0.5f, r.w, trackHeight};
    const float handleX = r.x + r.w * normalizedValue();
    ctx.list.fillRoundedRect(track, trackHeight * 0.5f, multiply(trackColor, tint));
    if (handleX > r.x) {
        const Rect filled{track.x, track.y, handleX - r.x, track.h};
        // The radius shrinks with a short fill: 4 wide on a track 10 high gets 2, not 5.
        ctx.list.fillRoundedRect(filled, std::min(trackHeight, filled.w) * 0.5f, multiply(fillColor, tint));
    }
    const float radius = r.h * 0.45f;
    const Vec2 handle{handleX, r.center().y};
    ctx.list.fillCircle(handle + Vec2{0, -radius * 0.12f}, radius, multiply({0, 0, 0, 0.3f}, tint));
    ctx.list.fillCircle(handle, radius, multiply(handleColor, tint));
    ctx.list.fillCircle(handle, radius * 0.45f, multiply(shade(fillColor, 0.85f), tint));
}

}  // namespace engine
