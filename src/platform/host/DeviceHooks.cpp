/*
 * Plugs SDL into the haptics and browser services as callbacks, and unplugs it again.
 */
#include "platform/host/DeviceHooks.hpp"

#include <SDL.h>

#include "platform/input/SdlInputSource.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"

namespace engine::desktop {

namespace {

// The browser has already checked that it is an http or https address.
bool openInSystemBrowser(const std::string& url) {
    // SDL_OpenURL returns 0 on success; otherwise SDL_GetError holds the reason.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::info("SDL could not hand {} to the system: {}", url, SDL_GetError());
    return false;
}

}  // namespace

void installDeviceHooks(SdlInputSource& input, Haptics& haptics, Browser& browser) {
    // The callback keeps a reference to the input source, so removeDeviceHooks must run before
    // that source is destroyed.
    haptics.setDevice([&input](const RumblePattern& pattern) { input.rumble(pattern); });
    browser.setOpener(openInSystemBrowser);
}

void removeDeviceHooks(Haptics& haptics, Browser& browser) {
    haptics.setDevice(nullptr);
    browser.setOpener(nullptr);
}

}  // namespace engine::desktop
