/*
 * Draws the character's floating stick from the controller's state. onStart records where the
 * scene placed the base and knob; each late tick then either puts them back there or converts the
 * controller's start and current touch points from screen to canvas units and places both parts
 * from them. Nothing is written back to the controller.
 */
#include "ui/StickDisplay.hpp"

#include <cmath>

#include "platform/input/InputState.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiTree.hpp"
#include "player/PlayerController.hpp"

namespace Korvo::UI {

void StickDisplay::fields(engine::Fields<StickDisplay>& f) {
    f.field("stickBase", &StickDisplay::stickBase);
    f.field("knob", &StickDisplay::knob);
    f.field("reach", &StickDisplay::reach);
}

// These rest positions also supply the z values, and the knob's offset within its base, for the
// drawing below.
void StickDisplay::onStart() {
    if (engine::Entity* base = stickBase.get()) baseRest_ = base->localPosition();
    if (engine::Entity* k = knob.get()) knobRest_ = k->localPosition();
}

// The controls ride on the character, whose controller is the one above them.
PlayerController* StickDisplay::controller() const {
    // The search starts at the parent and climbs, so the nearest controller wins; with none, the
    // stick stays at rest.
    for (engine::Entity* e = entity().parent(); e; e = e->parent())
        if (auto* found = e->get<PlayerController>()) return found;
    return nullptr;
}

void StickDisplay::onLateTick(float) {
    engine::Entity* base = stickBase.get();
    engine::Entity* k = knob.get();
    const engine::Canvas* canvas = engine::rootCanvasOf(entity());
    const PlayerController* stick = controller();
    if (!base || !k || !canvas) return;
    if (!stick || !stick->joystickActive) {
        base->setLocalPosition(baseRest_);
        k->setLocalPosition(knobRest_);
        return;
    }
    const auto& in = scene().input();
    const engine::CanvasFit fit =
        canvas->fitTo({static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())});
    // The base is anchored at the canvas's bottom-left corner, so its
    // position is a point of the canvas.
    const engine::Vec2 start = fit.toCanvas(stick->joystickStartPos);
    // Both points go through the same fit, so their difference is in canvas units and can be
    // compared with reach.
    engine::Vec2 pull = fit.toCanvas(stick->joystickPrev) - start;
    const float length = std::sqrt(pull.x * pull.x + pull.y * pull.y);
    // Shortens the pull but keeps its direction: with reach 40, a pull of (60, 80) has length 100
    // and becomes (24, 32). The second test keeps a zero length out of the division.
    if (length > reach && length > 0) pull = pull * (reach / length);
    base->setLocalPosition({start.x, start.y, baseRest_.z});
    // The knob is a child of the base and moves along with it, so only the pull is added, not the
    // start point.
    k->setLocalPosition({knobRest_.x + pull.x, knobRest_.y + pull.y, knobRest_.z});
}

}  // namespace Korvo::UI
