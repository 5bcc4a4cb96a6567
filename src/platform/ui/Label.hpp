#pragma once
// A line or a paragraph of text in the element's rectangle: DejaVu Sans,
// wrapped at the rectangle's width, "\n" for a new line. Rich text (on by
// default) reads the tags described in RichText.hpp: "<sprite=0>" puts the
// coin inline, <color=#rrggbb>...</color> colours a part. Text overflows the
// rectangle's height rather than being cut.
//
// A label on an entity under no canvas is text in the world (a sign on a
// wall, a marker at a height), drawn by the world pass:
//   - at its entity's world position as the main camera sees it, upright
//     (the entity's turn is not applied), sorted by the entity's z with the
//     renderers and over every renderer at the same z;
//   - its sizes (fontSize, effectDistance, and a UiRect's size if the entity
//     has one) are canvas units as seen on the plane z = 0, where the game
//     plays: there it looks as big as an interface label of the same size.
//     Nearer or farther it grows or shrinks with the perspective, and it
//     scales with the entity's world scale (its y);
//   - with a UiRect the text lies in a box of that size whose pivot is at the
//     entity (the anchors do not matter); without one, a box of no size at
//     the entity, so the text is centred on it (or starts, ends, hangs from
//     it, by align and verticalAlign) and breaks only at "\n".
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
//   minFontSize     above 0, the text keeps to its lines and shrinks, no
//                   smaller than this, to fit the rectangle's width (0)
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
    float minFontSize = 0;

    Label() { raycastTarget = false; }
    static void fields(Fields<Label>& f);

    TextStyle style() const;
    void draw(UiDrawContext& ctx, const UiBox& box) override;
};

}  // namespace engine
