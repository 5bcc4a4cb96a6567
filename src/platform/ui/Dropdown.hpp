#pragma once
// A choice among options. A click opens the list of options below the box
// (above it when there is no room below); a click on an option chooses it
// and closes the list; a press anywhere else closes it. While the list is
// open it covers the whole screen for presses, so nothing behind it, game
// input included, is pressed by accident. Choosing a different option, or
// setValue with a different index, runs the handlers.
//
// The dropdown draws itself: a box with the chosen option and an arrow, and
// the open list on top of the whole interface.
//
// Scene data:
//   options         the option texts (none)
//   value           the chosen index (0)
//   interactable    (true)
//   onValueChanged  a list of operations
//   fontSize        canvas units (22)
//   textColor, boxColor, listColor, highlightColor
//   raycastTarget   (true)
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiElement.hpp"

namespace engine {

class Dropdown : public UiElement {
public:
    std::vector<std::string> options;
    bool interactable = true;
    std::vector<Operation> onValueChanged;
    float fontSize = 22;
    Color textColor{0.12f, 0.11f, 0.14f, 1};
    Color boxColor{0.97f, 0.95f, 0.9f, 1};
    Color listColor{1, 0.99f, 0.96f, 0.98f};
    Color highlightColor{1.0f, 0.8f, 0.35f, 1};

    static void fields(Fields<Dropdown>& f);

    int value() const;
    void setValue(int index);
    void setValueWithoutNotify(int index);
    void addListener(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }

    bool isOpen() const { return open_; }
    void open() { open_ = !options.empty(); }
    void close();

    // The open list's rectangle and the option at a point of it (-1: none), in screen pixels.
    Rect listRect(const UiBox& box) const;
    int optionAt(const UiBox& box, Vec2 screenPoint) const;
    // A press on the open list: an option is chosen when the press ends on the one it began on.
    void listPressBegan(int option) { pressedOption_ = option; }
    void listPressEnded(int option);
    void drawList(UiDrawContext& ctx, const UiBox& box);

    void onDisable() override { close(); }
    void draw(UiDrawContext& ctx, const UiBox& box) override;
    bool takesPresses() const override { return true; }
    bool interactableNow() const override { return interactable; }
    void pressEnded(const UiPress& press) override;

private:
    int clampIndex(int index) const;
    void drawOption(UiDrawContext& ctx, const UiBox& box, const Rect& row, int index);

    int value_ = 0;
    bool open_ = false;
    int pressedOption_ = -1;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace engine
