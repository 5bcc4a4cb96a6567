/*
 * Keeps a chosen index and an open list, and draws both. A release on the box opens the list;
 * listRect then places it, and optionAt and drawList share that rectangle, so the row hit is the
 * row drawn. A press on the list runs from listPressBegan to listPressEnded, which closes the list
 * and passes the choice to setValue, where the handlers are run. Row height is the box's own
 * height throughout.
 */
#include "platform/ui/Dropdown.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/ColorMath.hpp"
#include "platform/ui/TextRenderer.hpp"

namespace engine {

namespace {

TextStyle optionStyle(float fontSize, Color color) {
    TextStyle s;
    s.fontSize = fontSize;
    s.color = color;
    s.align = TextAlign::Left;
    s.verticalAlign = TextVerticalAlign::Middle;
    s.wrap = false;
    s.richText = false;
    return s;
}

Rect inset(const Rect& r, float dx, float dy) { return {r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy}; }

}  // namespace

void Dropdown::fields(Fields<Dropdown>& f) {
    f.field("options", &Dropdown::options);
    f.field("value", &Dropdown::value_);
    f.field("interactable", &Dropdown::interactable);
    f.field("onValueChanged", &Dropdown::onValueChanged);
    f.field("fontSize", &Dropdown::fontSize);
    f.field("textColor", &Dropdown::textColor);
    f.field("boxColor", &Dropdown::boxColor);
    f.field("listColor", &Dropdown::listColor);
    f.field("highlightColor", &Dropdown::highlightColor);
    elementFields(f);
}

int Dropdown::clampIndex(int index) const {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

// Clamped on reading too, since scene data sets value_ directly and options can shrink after a
// choice.
int Dropdown::value() const { return clampIndex(value_); }

void Dropdown::setValueWithoutNotify(int index) { value_ = clampIndex(index); }

void Dropdown::setValue(int index) {
    if (options.empty()) return;
    index = clampIndex(index);
    if (index == value_) return;
    value_ = index;
    // Handlers run from copies, so one that adds a listener or rebinds the operations does not
    // disturb these loops.
    const std::vector<Operation> operations = onValueChanged;
    const auto listeners = listeners_;
    for (const Operation& op : operations) op();
    for (const auto& listener : listeners)
        if (listener) listener(index);
}

void Dropdown::close() {
    open_ = false;
    pressedOption_ = -1;
}

Rect Dropdown::listRect(const UiBox& box) const {
    const float rowHeight = box.rect.h;
    const float height = rowHeight * static_cast<float>(options.size());
    const Rect below{box.rect.x, box.rect.y - height, box.rect.w, height};
    // y grows upwards, so a negative y means the list would run off the bottom of the screen. A
    // box at y 100, 40 high, with 3 options would put it at -20, so it goes above, starting at
    // 140.
    if (below.y >= 0) return below;
    return {box.rect.x, box.rect.top(), box.rect.w, height};
}

int Dropdown::optionAt(const UiBox& box, Vec2 p) const {
    const Rect list = listRect(box);
    if (!list.contains(p) || box.rect.h <= 0) return -1;
    // Rows count down from the top: with the top at 200 and rows of 40, a point at y 150 gives
    // 1.25, so row 1.
    const auto row = static_cast<int>(std::floor((list.top() - p.y) / box.rect.h));
    // A point on the bottom edge can come out as one row too many; the clamp keeps it on the last.
    return std::clamp(row, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::listPressEnded(int option) {
    // Compared before close(), which resets pressedOption_ to -1. The test for option >= 0 keeps a
    // press that began and ended on no option from matching that -1.
    const bool chosen = option >= 0 && option == pressedOption_;
    close();
    if (chosen) setValue(option);
}

void Dropdown::pressEnded(const UiPress& press) {
    if (press.over && interactable && isActiveAndEnabled()) open();
}

void Dropdown::draw(UiDrawContext& ctx, const UiBox& box) {
    const Rect& r = box.rect;
    if (r.empty()) return;
    const Color tint = interactable ? ctx.tint : multiply(ctx.tint, {0.7f, 0.7f, 0.7f, 0.6f});
    const float u = box.unitScale;
    ctx.list.fillRoundedRect(r, std::min(8 * u, r.h * 0.5f), multiply(boxColor, tint));
    const float arrow = std::min(r.h * 0.22f, 9 * u);
    const Vec2 tip{r.right() - r.h * 0.5f, r.center().y - arrow * 0.5f};
    // The tip is the lowest point, so the arrow points down.
    const Vec2 triangle[3] = {tip, tip + Vec2{arrow, arrow}, tip + Vec2{-arrow, arrow}};
    ctx.list.fillConvex(triangle, multiply(textColor, tint));
    if (options.empty()) return;
    // Ends 0.8 of the box's height short of the right edge, leaving room for the arrow.
    const Rect caption = inset(Rect{r.x, r.y, r.w - r.h * 0.8f, r.h}, 12 * u, 0);
    ctx.text.draw(ctx.list, ctx.textures, options[static_cast<size_t>(value())], optionStyle(fontSize, textColor), caption,
                  u, tint);
}

void Dropdown::drawList(UiDrawContext& ctx, const UiBox& box) {
    if (!open_ || options.empty()) return;
    const Rect list = listRect(box);
    const float u = box.unitScale;
    // The shadow goes first, shifted right and down, so that the list covers all but its edge.
    ctx.list.fillRoundedRect({list.x + 2 * u, list.y - 3 * u, list.w, list.h}, 8 * u, {0, 0, 0, 0.3f});
    ctx.list.fillRoundedRect(list, 8 * u, listColor);
    for (size_t i = 0; i < options.size(); ++i) {
        const Rect row{list.x, list.top() - box.rect.h * static_cast<float>(i + 1), list.w, box.rect.h};
        drawOption(ctx, box, row, static_cast<int>(i));
    }
}

void Dropdown::drawOption(UiDrawContext& ctx, const UiBox& box, const Rect& row, int index) {
    const float u = box.unitScale;
    if (index == value()) ctx.list.fillRoundedRect(inset(row, 4 * u, 3 * u), 6 * u, highlightColor);
    // A thin divider centred on the edge shared with the row above; the first row has none.
    if (index > 0) ctx.list.fillRect({row.x + 10 * u, row.top() - 0.5f * u, row.w - 20 * u, u}, withAlpha(textColor, 0.15f));
    ctx.text.draw(ctx.list, ctx.textures, options[static_cast<size_t>(index)], optionStyle(fontSize, textColor),
                  inset(row, 14 * u, 0), u);
}

}  // namespace engine
