#include "platform/ui/ServiceScreens.hpp"

#include "platform/ui/StandInCanvas.hpp"

namespace engine {

ServiceScreens::ServiceScreens(RewardedVideo& video, Purchases& purchases) : video_(video), store_(purchases) {}

StandInScreen* ServiceScreens::top() {
    if (store_.shown()) return &store_;
    if (video_.shown()) return &video_;
    return nullptr;
}

bool ServiceScreens::update(const InputState& input, Vec2 screenSize) {
    StandInScreen* screen = top();
    // A press begun on one screen does nothing on the next (a dialog that opens over the video).
    if (screen != tapped_) taps_.reset();
    tapped_ = screen;
    if (!screen) return false;
    const auto pressed = taps_.update(input, screen->buttons(), CanvasFit::of(StandInScreen::kCanvas, screenSize));
    if (pressed) screen->press(*pressed);
    return true;
}

void ServiceScreens::draw(DrawList& list, TextureCache& textures, TextRenderer& text, Vec2 area) const {
    if (!covering()) return;
    StandInCanvas canvas(list, textures, text, area);
    list.setBlend(BlendMode::Alpha);
    // Both screens number their buttons from 0, so a press held on one must not darken the same
    // index on the other.
    const auto heldOn = [&](const StandInScreen& s) { return &s == tapped_ ? taps_.held() : std::nullopt; };
    if (video_.shown()) video_.draw(canvas, heldOn(video_));
    if (store_.shown()) store_.draw(canvas, heldOn(store_));
}

}  // namespace engine
