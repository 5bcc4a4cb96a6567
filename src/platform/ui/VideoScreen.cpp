/*
 * Draws the screen shown during a rewarded video and passes its button press on as a skip. The
 * picture, the bar and the countdown all derive from one progress reading, so they agree within a
 * frame.
 */
#include "platform/ui/VideoScreen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/StandInCanvas.hpp"
#include "platform/ui/VideoPicture.hpp"

namespace engine {

namespace {

constexpr Color kPanel{0.05f, 0.06f, 0.09f, 1};
constexpr Color kFrame{0.17f, 0.19f, 0.25f, 1};
constexpr Color kTitle{1, 1, 1, 1};
constexpr Color kMuted{0.64f, 0.70f, 0.80f, 1};
constexpr Color kTrack{0.19f, 0.21f, 0.27f, 1};
constexpr Color kFill{0.99f, 0.77f, 0.24f, 1};
constexpr Rect kTitleBox{0, 700, 450, 50};
constexpr Rect kSubtitleBox{0, 662, 450, 32};
constexpr Rect kCountdownBox{45, 192, 360, 34};

std::string countdown(float secondsLeft) {
    // The small slack absorbs rounding: 3.0001 shows 3, not 4. The text never goes below 1.
    const int whole = std::max(1, static_cast<int>(std::ceil(secondsLeft - 1e-3f)));
    return "Reward in " + std::to_string(whole) + " s";
}

void drawProgress(StandInCanvas& canvas, float progress) {
    const Rect bar = VideoScreen::kProgressBar;
    const float radius = bar.h * 0.5f;
    canvas.roundedRect(bar, radius, kTrack);
    const float filled = bar.w * std::clamp(progress, 0.0f, 1.0f);
    // At least as wide as the bar is high, so the rounded ends fit: 1% of 360 is 3.6, drawn as 14.
    if (filled > 0) canvas.roundedRect({bar.x, bar.y, std::max(filled, bar.h), bar.h}, radius, kFill);
}

}  // namespace

// The index can be ignored while there is only one button.
void VideoScreen::press(size_t) { video_.skip(); }

void VideoScreen::draw(StandInCanvas& canvas, std::optional<size_t> held) const {
    const float progress = video_.progress();
    canvas.cover(kPanel);
    canvas.text("Rewarded video", kTitleBox, 32, kTitle, true);
    // The placement's name is the ad service's, not the player's.
    canvas.text("Watch to the end for your reward", kSubtitleBox, 20, kMuted);
    const Rect p = kPicture;
    // Drawn before the picture, which covers all but a border of 6 units.
    canvas.roundedRect({p.x - 6, p.y - 6, p.w + 12, p.h + 12}, 14, kFrame);
    drawVideoPicture(canvas, kPicture, progress * RewardedVideo::kDuration);
    drawProgress(canvas, progress);
    canvas.text(countdown((1 - progress) * RewardedVideo::kDuration), kCountdownBox, 20, kMuted);
    // An empty held compares unequal to 0, so the button then counts as not held.
    canvas.button(buttons_[0], held == 0u);
}

}  // namespace engine
