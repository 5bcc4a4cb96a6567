/*
 * Mixes the music's themes into stereo blocks: each theme's calm stem plus its drive stem, scaled
 * by the drive ramp, is summed into the output, which then passes the muffle filter and the
 * recipe's gain. Parameter changes only set targets on ramps; produce() steps those frame by
 * frame, while advance() skips them in one go when time passes unmixed. Both also move the loop
 * position of themes at level 0, so a theme faded in later joins where it would have been had it
 * been heard all along.
 */
#include "platform/audio/MusicVoice.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioFormat.hpp"

namespace engine::audio {
namespace {

constexpr float kOpenCutoff = 18000;  // Hz: the low pass where it is as good as open

}  // namespace

// The base class is built first and reads `loops` before it is moved from; the vectors use loops_,
// which is declared ahead of them and so is already set.
MusicVoice::MusicVoice(std::shared_ptr<const MusicLoops> loops, const std::vector<float>& values)
    : Voice(VoiceGroup::Music, loops->recipe.fadeIn),
      loops_(std::move(loops)),
      positions_(loops_->themeCount(), 0),
      themeLevels_(loops_->themeCount()) {
    // Theme 0 is at full level until a Theme parameter picks another, so a recipe without such a
    // parameter is still heard.
    if (!themeLevels_.empty()) themeLevels_[0].jumpTo(1.0f);
    const auto& parameters = loops_->recipe.parameters;
    for (std::size_t i = 0; i < parameters.size() && i < values.size(); ++i) apply(parameters[i].role, values[i], false);
}

void MusicVoice::setParameter(MusicRole role, float value) { apply(role, value, true); }

void MusicVoice::apply(MusicRole role, float value, bool fade) {
    const MusicRecipe& recipe = loops_->recipe;
    switch (role) {
        case MusicRole::Drive: drive_.slideTo(std::clamp(value, 0.0f, 1.0f), fade ? recipe.driveFade : 0); break;
        case MusicRole::Muffle: muffle_.slideTo(std::clamp(value, 0.0f, 1.0f), fade ? recipe.muffleFade : 0); break;
        case MusicRole::Theme: {
            const std::size_t chosen = themeFor(value);
            // Every ramp gets a target, so a change during a crossfade carries on from the present
            // levels. The fade time is for a full swing: with a themeFade of 2 s, a theme at 0.25
            // is silent after 0.5 s.
            for (std::size_t t = 0; t < themeLevels_.size(); ++t)
                themeLevels_[t].slideTo(t == chosen ? 1.0f : 0.0f, fade ? recipe.themeFade : 0);
            break;
        }
    }
}

// Picks the theme whose level lies nearest. The strict comparison gives a tie to the earlier
// theme: with levels 0 and 1, a value of 0.5 picks theme 0.
std::size_t MusicVoice::themeFor(float level) const {
    const auto& themes = loops_->recipe.themes;
    std::size_t best = 0;
    for (std::size_t t = 1; t < themes.size(); ++t)
        if (std::fabs(themes[t].level - level) < std::fabs(themes[best].level - level)) best = t;
    return best;
}

void MusicVoice::addTheme(std::size_t theme, float* out, const float* drive, std::size_t frames) {
    const std::size_t length = loops_->loopFrames(theme);
    std::size_t& at = positions_[theme];
    Ramp& level = themeLevels_[theme];
    if (length == 0) return;
    // A ramp still on its way to 0 is not settled, so a fade-out is mixed to its end.
    if (level.settled() && level.value() == 0.0f) {
        at = (at + frames) % length;  // silent, but keeps its time for when it comes back
        return;
    }
    const ThemeStems& stems = loops_->themes()[theme];
    const float* calm = stems.calm.samples.data();
    const float* push = stems.drive.samples.data();
    for (std::size_t i = 0; i < frames; ++i) {
        const float gain = level.next();
        out[2 * i] += (calm[2 * at] + drive[i] * push[2 * at]) * gain;
        out[2 * i + 1] += (calm[2 * at + 1] + drive[i] * push[2 * at + 1]) * gain;
        if (++at == length) at = 0;
    }
}

// Two one-pole low passes in a row; bypassed while fully open, with the
// filter following the signal so that closing it starts without a bump.
void MusicVoice::muffle(float* out, std::size_t frames) {
    const MusicRecipe& recipe = loops_->recipe;
    const float amount = muffle_.value();
    const bool open = muffle_.settled() && amount == 0.0f;
    // The cutoff moves evenly in pitch rather than in Hz: with a mutedCutoff of 500, an amount of
    // 0.5 gives 3000 Hz, the geometric mean of 18000 and 500. It is worked out once a block, while
    // the gain below follows the ramp on every frame.
    const float cutoff = std::exp(std::log(kOpenCutoff) + (std::log(recipe.mutedCutoff) - std::log(kOpenCutoff)) * amount);
    const float a = 1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * cutoff / static_cast<float>(kSampleRate));
    for (std::size_t i = 0; i < frames; ++i) {
        const float m = muffle_.next();
        const float gain = 1.0f + (recipe.mutedGain - 1.0f) * m;
        for (std::size_t c = 0; c < 2; ++c) {
            float& x = out[2 * i + c];
            if (open) {
                lowpass_[0][c] = lowpass_[1][c] = x;
                continue;
            }
            lowpass_[0][c] += a * (x - lowpass_[0][c]);
            lowpass_[1][c] += a * (lowpass_[0][c] - lowpass_[1][c]);
            if (std::fabs(lowpass_[1][c]) < 1e-15f) lowpass_[0][c] = lowpass_[1][c] = 0.0f;  // no denormals
            x = lowpass_[1][c] * gain;
        }
    }
}

bool MusicVoice::produce(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    // The buffer holds one block, so `frames` must not exceed kBlockFrames. The drive ramp is
    // stepped here once, because stepping it inside addTheme() would move it on once for each
    // theme.
    std::array<float, kBlockFrames> drive;
    for (std::size_t i = 0; i < frames; ++i) drive[i] = drive_.next();
    for (std::size_t t = 0; t < positions_.size(); ++t) addTheme(t, out, drive.data(), frames);
    muffle(out, frames);
    const float gain = loops_->recipe.gain;
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] *= gain;
    return true;
}

bool MusicVoice::advance(std::size_t frames) {
    for (std::size_t t = 0; t < positions_.size(); ++t) {
        const std::size_t length = loops_->loopFrames(t);
        if (length > 0) positions_[t] = (positions_[t] + frames) % length;
        themeLevels_[t].skip(frames);
    }
    drive_.skip(frames);
    muffle_.skip(frames);
    return true;
}

}  // namespace engine::audio
