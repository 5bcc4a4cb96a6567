/*
 * Compares its own scheme code with the static one that Korvo_UI_Manager loads on start, and sets
 * the entity's active state from the result.
 */
#include "ui/EnableOnControlScheme.hpp"

#include "platform/scene/Entity.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace Korvo::UI {

void EnableOnControlScheme::fields(engine::Fields<EnableOnControlScheme>& f) {
    f.field("myControlScheme", &EnableOnControlScheme::myControlScheme);
}

void EnableOnControlScheme::onTick(float) { entity().setActive(myControlScheme == Korvo_UI_Manager::controlScheme); }

}  // namespace Korvo::UI
