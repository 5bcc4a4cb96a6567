#pragma once
// Attack, decay, sustain, release: the level of a note over time. The note
// is held for `heldSeconds`, then released from wherever the level is. Decay
// and release fall on a curve, which sounds more natural than a straight
// line. at() runs for every sample, so it lives here to be inlined.
#include "platform/audio/SoundRecipe.hpp"

namespace engine::audio {

class SynthEnvelope {
public:
    SynthEnvelope(const EnvelopeRecipe& recipe, float heldSeconds);

    float at(float t) const {
        if (t < 0) return 0;
        if (t < held_) return whileHeld(t);
        const float x = t - held_;
        if (x >= release_) return 0;
        const float fall = 1.0f - x * perRelease_;
        return levelAtRelease_ * fall * fall;
    }
    float lengthSeconds() const { return held_ + release_; }

private:
    float whileHeld(float t) const {
        if (t < attack_) return t * perAttack_;
        const float x = t - attack_;
        if (x >= decay_) return sustain_;
        const float fall = 1.0f - x * perDecay_;
        return sustain_ + (1.0f - sustain_) * fall * fall;
    }

    float attack_, decay_, sustain_, release_, held_;
    float perAttack_, perDecay_, perRelease_;  // reciprocals: no division in the sample loop
    float levelAtRelease_;
};

}  // namespace engine::audio
