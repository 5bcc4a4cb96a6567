#pragma once
// Everything game code needs of the interface layer, and the registration of
// its components under their scene-data names.
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace engine {

class ComponentRegistry;

// Registers "Canvas", "UiRect", "Label", "UiImage", "Button", "Slider" and "Dropdown".
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
