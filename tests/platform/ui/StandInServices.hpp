#pragma once
// The services behind the stand-in screens, made ready to show: the video
// initialised, and the test store selling one pack of five gems.
#include "platform/services/Purchases.hpp"
#include "platform/services/RewardedVideo.hpp"

namespace uitest {

inline void readyStandInServices(engine::RewardedVideo& video, engine::Purchases& store,
                                 engine::PurchaseListener* listener) {
    video.initialize("test-game");
    store.enableTestStore(true);
    engine::Product gems;
    gems.id = "gem_5";
    gems.referencePrice = "0,99 €";
    store.initialize({gems}, listener);
}

}  // namespace uitest
