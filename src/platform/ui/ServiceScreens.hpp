#pragma once
// The desktop's stand-in screens for the platform services: the rewarded
// video while one plays, and the test store's dialog while a purchase waits
// (over the video, should both be up). They cover everything - drawn after
// the interface and the fade - and while one is up every press is theirs, so
// neither the interface nor the game sees input.
#include <array>

#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/StandInTaps.hpp"
#include "platform/ui/StoreDialog.hpp"
#include "platform/ui/VideoScreen.hpp"

namespace engine {

class InputState;
class TextRenderer;

class ServiceScreens {
public:
    ServiceScreens(RewardedVideo& video, Purchases& purchases);
    ServiceScreens(const ServiceScreens&) = delete;
    ServiceScreens& operator=(const ServiceScreens&) = delete;

    // Whether one is up.
    bool covering() const { return store_.shown() || video_.shown(); }
    // While one is up, takes this frame's presses (true); otherwise takes nothing (false).
    bool update(const InputState& input, Vec2 screenSize);
    // Nothing at all while none is up.
    void draw(DrawList& list, TextureCache& textures, TextRenderer& text, Vec2 area) const;

private:
    // The one that takes presses: the dialog over the video.
    StandInScreen* top();

    VideoScreen video_;
    StoreDialog store_;
    StandInTaps taps_;
    const StandInScreen* tapped_ = nullptr;  // the screen the press in progress belongs to
};

}  // namespace engine
