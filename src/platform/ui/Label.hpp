#pragma once
// A line or a paragraph of text in the element's rectangle: DejaVu Sans,
// wrapped at the rectangle's width, "\n" for a new line. Rich text (on by
// default) reads the tags described in RichText.hpp: "<sprite=0>" puts the
// coin inline, <color=#rrggbb>...</color> colours a part. Text overflows the
// rectangle's height rather than being cut.
//
// Game code sets `text` whenever it likes; the layout is kept until the text
// or the look changes, so an unchanged label costs only its quads.
//
// Scene data:
//   text            ("")
//   fontSize        canvas units (24)
//   color           (white)
//   align           "left", "center" or "right" ("center")
//   verticalAlign   "top", "middle" or "bottom" ("middle")
//   wrap            break lines at the rectangle's width (true)
//   bold            (false)
//   richText        read tags (true)
//   lineSpacing     times the font's line distance (1)
//   effect          "none", "outline" or "shadow", for text over the world ("none")
//   effectColor     (black, 75% opaque)
//   effectDistance  canvas units (1.5)
//   raycastTarget   (false: text does not catch presses)
#include <string>

#include "platform/ui/TextStyle.hpp"
#include "platform/ui/UiElement.hpp"

namespace engine {

class Label : public UiElement {
public:
    std::string text;
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 0.75f};
    float effectDistance = 1.5f;

    Label() { raycastTarget = false; }
    static void fields(Fields<Label>& f);

    TextStyle style() const;
    void draw(UiDrawContext& ctx, const UiBox& box) override;
};

}  // namespace engine
