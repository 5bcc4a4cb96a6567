#pragma once
// Marks the on-screen stick of the stick schemes. The character reads the
// touches itself; this component carries no behaviour.
#include "platform/scene/Component.hpp"

namespace Korvo::Controls {

class Korvo_Control_Joystick : public engine::Component {};

}  // namespace Korvo::Controls
