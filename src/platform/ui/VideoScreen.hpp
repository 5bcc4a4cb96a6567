#pragma once
// The stand-in for a rewarded video while one plays: a full-screen dark
// panel with the title, the placement's name, a moving picture, a bar that
// fills over the video's length with the seconds left, and a Skip button.
#include <array>

#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/StandInScreen.hpp"

namespace engine {

class VideoScreen final : public StandInScreen {
public:
    static constexpr Rect kPicture{45, 290, 360, 340};
    static constexpr Rect kProgressBar{45, 238, 360, 14};
    static constexpr Rect kSkip{125, 84, 200, 72};

    explicit VideoScreen(RewardedVideo& video) : video_(video) {}

    bool shown() const override { return video_.showing(); }
    std::span<const StandInButton> buttons() const override { return buttons_; }
    void press(size_t index) override;
    void draw(StandInCanvas& canvas, std::optional<size_t> held) const override;

private:
    RewardedVideo& video_;
    std::array<StandInButton, 1> buttons_{{{kSkip, "Skip", {0.32f, 0.35f, 0.43f, 1}}}};
};

}  // namespace engine
