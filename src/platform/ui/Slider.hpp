#pragma once
// A value between minValue and maxValue, set by dragging along the element's
// rectangle: a press jumps the handle to the finger, and the value follows
// the finger's x from the rectangle's left edge (minValue) to its right edge
// (maxValue). Whole-number sliders round to the nearest integer, a half to
// the even neighbour. Every change of the value, by a drag or by setValue,
// runs the handlers.
//
// The slider draws itself: a rounded track, the filled part up to the value,
// and a round handle.
//
// Scene data:
//   minValue, maxValue  (0, 1)
//   value               (0)
//   wholeNumbers        (false)
//   interactable        (true)
//   onValueChanged      a list of operations
//   trackColor, fillColor, handleColor
//   raycastTarget       (true)
#include <functional>
#include <vector>

#include "platform/ui/UiElement.hpp"

namespace engine {

class Slider : public UiElement {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<Operation> onValueChanged;
    Color trackColor{0.12f, 0.11f, 0.16f, 0.85f};
    Color fillColor{1.0f, 0.74f, 0.2f, 1};
    Color handleColor{1, 1, 1, 1};

    static void fields(Fields<Slider>& f);

    float value() const { return constrained(value_); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = constrained(v); }
    void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

    void onCreate() override { value_ = constrained(value_); }
    void draw(UiDrawContext& ctx, const UiBox& box) override;
    bool takesPresses() const override { return true; }
    bool interactableNow() const override { return interactable; }
    void pressBegan(const UiPress& press) override { follow(press); }
    void pressMoved(const UiPress& press) override { follow(press); }

private:
    float constrained(float v) const;
    void follow(const UiPress& press);

    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
