#pragma once
// Plays the generated music and follows its parameters: the theme picks
// which loop is heard (crossfaded, all loops keep their time), the drive
// brings in the driving stem, and the muffle closes a low pass and lowers
// the level, as heard through a wall while the game stands paused.
#include <memory>
#include <vector>

#include "platform/audio/MusicRecipe.hpp"
#include "platform/audio/SoundLibrary.hpp"
#include "platform/audio/Voice.hpp"

namespace engine::audio {

class MusicVoice : public Voice {
public:
    // `values` holds one value for each of the recipe's parameters, in order;
    // the voice starts out at them, with no fades.
    MusicVoice(std::shared_ptr<const MusicLoops> loops, const std::vector<float>& values);

    void setParameter(MusicRole role, float value);

protected:
    bool produce(float* out, std::size_t frames) override;
    bool advance(std::size_t frames) override;

private:
    void apply(MusicRole role, float value, bool fade);
    std::size_t themeFor(float level) const;
    void addTheme(std::size_t theme, float* out, const float* drive, std::size_t frames);
    void muffle(float* out, std::size_t frames);

    std::shared_ptr<const MusicLoops> loops_;
    std::vector<std::size_t> positions_;  // frame of each theme's loop
    std::vector<Ramp> themeLevels_;
    Ramp drive_;
    Ramp muffle_;
    float lowpass_[2][2] = {{0, 0}, {0, 0}};  // two poles, two channels
};

}  // namespace engine::audio
