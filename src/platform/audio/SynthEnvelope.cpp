/*
 * Works out once what SynthEnvelope::at() reuses for every sample: stage reciprocals and the level
 * the release falls from.
 */
#include "platform/audio/SynthEnvelope.hpp"

#include <algorithm>

namespace engine::audio {

// levelAtRelease_ must stay declared last, because whileHeld() reads members set before it.
SynthEnvelope::SynthEnvelope(const EnvelopeRecipe& recipe, float heldSeconds)
    : attack_(recipe.attack),
      decay_(recipe.decay),
      sustain_(recipe.sustain),
      release_(recipe.release),
      held_(std::max(heldSeconds, 0.0f)),
      perAttack_(attack_ > 0 ? 1.0f / attack_ : 0.0f),
      perDecay_(decay_ > 0 ? 1.0f / decay_ : 0.0f),
      perRelease_(release_ > 0 ? 1.0f / release_ : 0.0f),
      levelAtRelease_(whileHeld(held_)) {}

}  // namespace engine::audio
