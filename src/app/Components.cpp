/*
 * Fills the process-wide component registry, handing the same registry to one registration
 * function per module: the engine's physics, render and UI components first, then the game's own.
 */
#include "app/Components.hpp"

#include "audio/AudioGameComponents.hpp"
#include "core/CoreComponents.hpp"
#include "objectives/ObjectiveComponents.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/UiComponents.hpp"
#include "pickups/PickupComponents.hpp"
#include "player/PlayerComponents.hpp"
#include "shop/ShopComponents.hpp"
#include "tutorial/TutorialComponents.hpp"
#include "ui/UiGameComponents.hpp"
#include "world/WorldComponents.hpp"

namespace quimbly {

// The benchmarks call this before loading their scenes, and more than once in a process, so
// whatever is registered here has to tolerate being registered again.
void registerComponents() {
    // Held by reference, so that the modules fill the shared registry itself.
    auto& registry = engine::ComponentRegistry::global();
    engine::registerPhysicsComponents(registry);
    engine::registerRenderComponents(registry);
    engine::registerUiComponents(registry);
    Korvo::registerCoreComponents(registry);
    Korvo::registerPlayerComponents(registry);
    Korvo::registerWorldComponents(registry);
    Korvo::registerPickupComponents(registry);
    Korvo::registerObjectiveComponents(registry);
    Korvo::registerShopComponents(registry);
    Korvo::registerTutorialComponents(registry);
    Korvo::registerUiGameComponents(registry);
    Korvo::registerAudioGameComponents(registry);
}

}  // namespace quimbly
