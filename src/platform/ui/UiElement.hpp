#pragma once
// The base of every interface component below a canvas: images, labels,
// buttons, sliders and dropdowns. An element draws itself into its box, may
// catch presses (raycastTarget: presses on it do not reach the game), and
// may take presses (buttons, sliders, dropdowns). A press that lands on an
// element which does not take presses goes to the nearest entity above it
// that has one which does, so a button's icon presses the button.
#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/ui/UiTree.hpp"

namespace engine {

class TextRenderer;

struct UiDrawContext {
    DrawList& list;
    TextureCache& textures;
    TextRenderer& text;
    Vec2 screenSize;
    Color tint{1, 1, 1, 1};  // multiplies every colour drawn (a disabled button dims what it holds)
};

// One pointer's press as the element that took it sees it.
struct UiPress {
    int pointer = 0;  // finger id, or -1 for the mouse
    Vec2 position;    // screen pixels
    UiBox box;        // the element's place now
    bool over = false;  // the pointer is on the element (nothing else above it takes the press)
};

class UiElement : public Component {
public:
    bool raycastTarget = true;

    virtual void draw(UiDrawContext& /*ctx*/, const UiBox& /*box*/) {}
    virtual bool contains(const UiBox& box, Vec2 screenPoint) const { return box.rect.contains(screenPoint); }
    // The tint this element puts on its own entity's drawing and everything below it.
    virtual Color subtreeTint() const { return {1, 1, 1, 1}; }

    // ---- presses (only elements that take them) ------------------------------------
    virtual bool takesPresses() const { return false; }
    // A press on an element that takes presses but is not interactable is caught and ignored.
    virtual bool interactableNow() const { return true; }
    virtual void pressBegan(const UiPress& /*press*/) {}
    virtual void pressMoved(const UiPress& /*press*/) {}
    virtual void pressEnded(const UiPress& /*press*/) {}
    virtual void pressCancelled() {}

protected:
    template <class T>
    static void elementFields(Fields<T>& f) {
        f.field("raycastTarget", &UiElement::raycastTarget);
    }
};

}  // namespace engine
