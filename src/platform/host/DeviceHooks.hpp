#pragma once
// The desktop's side of the services that have a counterpart here: haptics
// rumble every open game controller, and web addresses open in the system's
// browser. The window host installs them for the window's lifetime; headless
// nothing is installed, and the services only record what was asked of them.
namespace engine {

class Browser;
class Haptics;
class SdlInputSource;

namespace desktop {

// `input` (which holds the open controllers) must outlive the hooks.
void installDeviceHooks(SdlInputSource& input, Haptics& haptics, Browser& browser);
void removeDeviceHooks(Haptics& haptics, Browser& browser);

}  // namespace desktop

}  // namespace engine
