/*
 * Fills the component registry with the character's classes, pairing each type with a string.
 * Lookups by name, such as component_by_name::find, compare against that string and not against
 * the C++ type.
 */
#include "player/PlayerComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "player/Camera2DFollow.hpp"
#include "player/CameraShake.hpp"
#include "player/FloatUpThroughBlock.hpp"
#include "player/FollowPlayerViaCamera.hpp"
#include "player/HitCone.hpp"
#include "player/Korvo_Control_Joystick.hpp"
#include "player/PlayerController.hpp"
#include "player/PlayerDestroyBlockTrigger.hpp"
#include "player/PlayerDieTrigger.hpp"
#include "player/PlayerTouchCheck.hpp"
#include "player/ScreenWrap.hpp"
#include "player/ghostMaterialChange.hpp"

namespace Korvo {

// The strings are keys: if one is changed, the code still compiles, but a lookup under the old
// name finds nothing.
void registerPlayerComponents(engine::ComponentRegistry& registry) {
    registry.add<PlayerController>("PlayerController");
    registry.add<PlayerTouchCheck>("PlayerTouchCheck");
    registry.add<PlayerDieTrigger>("PlayerDieTrigger");
    registry.add<ghostMaterialChange>("ghostMaterialChange");
    registry.add<FloatUpThroughBlock>("FloatUpThroughBlock");
    // Registered without its namespace, so a lookup has to use the bare class name.
    registry.add<Controls::Korvo_Control_Joystick>("Korvo_Control_Joystick");
    registry.add<PlayerDestroyBlockTrigger>("PlayerDestroyBlockTrigger");
    registry.add<HitCone>("HitCone");
    registry.add<Camera2DFollow>("Camera2DFollow");
    registry.add<CameraShake>("CameraShake");
    registry.add<ScreenWrap>("ScreenWrap");
    registry.add<FollowPlayerViaCamera>("FollowPlayerViaCamera");
}

}  // namespace Korvo
