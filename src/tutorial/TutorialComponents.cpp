/*
 * Ties the names "Tutorial" and "EnableTutorial" to their component types in the registry it is
 * handed.
 */
#include "tutorial/TutorialComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "tutorial/EnableTutorial.hpp"
#include "tutorial/Tutorial.hpp"

namespace Korvo {

void registerTutorialComponents(engine::ComponentRegistry& registry) {
    registry.add<Tutorial>("Tutorial");
    registry.add<EnableTutorial>("EnableTutorial");
}

}  // namespace Korvo
