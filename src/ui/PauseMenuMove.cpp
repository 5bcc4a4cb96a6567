/*
 * Eases a target entity toward a point derived from this entity's position, once Trigger has set
 * the flag that the tick checks.
 */
#include "ui/PauseMenuMove.hpp"

#include "platform/scene/Entity.hpp"

namespace Korvo::UI {

void PauseMenuMove::fields(engine::Fields<PauseMenuMove>& f) {
    f.field("x", &PauseMenuMove::x);
    f.field("y", &PauseMenuMove::y);
    f.field("target", &PauseMenuMove::target);
    f.field("transition", &PauseMenuMove::transition);
    f.field("triggerMovement", &PauseMenuMove::triggerMovement);
    f.op("Trigger", &PauseMenuMove::Trigger);
}

void PauseMenuMove::onTick(float) {
    if (!triggerMovement || !target) return;
    const engine::Vec3 own = entity().position();
    // The offset is subtracted: from own (100, 50) with x = 30, y = 0 the goal is (70, 50).
    const engine::Vec3 goal{own.x - x, own.y - y, own.z};
    const engine::Vec3 at = target->position();
    // With 6 percent, a distance of 100 shrinks to 94, then 88.36; the step counts frames, not
    // seconds.
    const float k = transition / 100;
    target->setPosition(at + (goal - at) * k);
    if ((target->position() - own).length() < 0.001f) triggerMovement = false;
}

}  // namespace Korvo::UI
