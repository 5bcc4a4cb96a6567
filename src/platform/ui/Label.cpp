/*
 * Ties the label's members to their scene data names and, on each draw, passes the text and its
 * look to the shared text renderer. The look is gathered afresh every time, so a member changed by
 * game code shows at the next draw without any notice.
 */
#include "platform/ui/Label.hpp"

#include "platform/ui/TextRenderer.hpp"

namespace engine {

void Label::fields(Fields<Label>& f) {
    f.field("text", &Label::text);
    f.field("fontSize", &Label::fontSize);
    f.field("color", &Label::color);
    // The numbers must agree with the enumerators' values, or a scene's "left" would align some
    // other way.
    f.field("align", &Label::align, {{"left", 0}, {"center", 1}, {"right", 2}});
    f.field("verticalAlign", &Label::verticalAlign, {{"top", 0}, {"middle", 1}, {"bottom", 2}});
    f.field("wrap", &Label::wrap);
    f.field("bold", &Label::bold);
    f.field("richText", &Label::richText);
    f.field("lineSpacing", &Label::lineSpacing);
    f.field("effect", &Label::effect, {{"none", 0}, {"outline", 1}, {"shadow", 2}});
    f.field("effectColor", &Label::effectColor);
    f.field("effectDistance", &Label::effectDistance);
    f.field("minFontSize", &Label::minFontSize);
    elementFields(f);
}

TextStyle Label::style() const {
    // A look member not copied here would have no effect on the drawn text.
    TextStyle s;
    s.fontSize = fontSize;
    s.bold = bold;
    s.align = align;
    s.verticalAlign = verticalAlign;
    s.wrap = wrap;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.color = color;
    s.effect = effect;
    s.effectColor = effectColor;
    s.effectDistance = effectDistance;
    s.minFontSize = minFontSize;
    return s;
}

void Label::draw(UiDrawContext& ctx, const UiBox& box) {
    ctx.text.draw(ctx.list, ctx.textures, text, style(), box.rect, box.unitScale, ctx.tint);
}

}  // namespace engine
