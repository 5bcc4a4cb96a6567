/*
 * Ties each component type to the string that scene data uses for it; changing a string cuts off
 * scenes that use it.
 */
#include "platform/ui/UiComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<UiRect>("UiRect");
    registry.add<Label>("Label");
    registry.add<UiImage>("UiImage");
    registry.add<Button>("Button");
    registry.add<Slider>("Slider");
    registry.add<Dropdown>("Dropdown");
}

}  // namespace engine
