#pragma once
// How a sound is built, as the sound bank describes it: layers of an
// oscillator shaped by an envelope, a pitch sweep and a filter, added up.
// Every field has the default that a bank entry gets when it leaves it out.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class Sweep { Exponential, Linear };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct EnvelopeRecipe {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds from full level to the sustain level
    float sustain = 0.0f;   // level held while the note is on, 0..1
    float release = 0.05f;  // seconds from the end of the note to silence
};

struct FilterRecipe {
    FilterType type = FilterType::None;
    float cutoffStart = 1000;  // Hz (centre frequency for a band pass)
    float cutoffEnd = 1000;    // swept exponentially over the layer
    float q = 0.707f;          // resonance; 0.707 is flat
};

struct LayerRecipe {
    Waveform wave = Waveform::Sine;
    // Frequencies are in Hz, or, in a music instrument, ratios of the note's
    // pitch. For noise the frequency is a sample-and-hold rate (0: white).
    float freqStart = 440;
    float freqEnd = 440;
    Sweep sweep = Sweep::Exponential;
    float sweepTime = 0;  // seconds the sweep takes; 0: the whole layer
    float duty = 0.5f;    // square waves: share of the cycle spent high
    float delay = 0;      // seconds after the sound's start
    float duration = -1;  // seconds the note is held; below 0: attack + decay
    EnvelopeRecipe envelope;
    FilterRecipe filter;
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // semitones
    float tremoloRate = 0;   // Hz
    float tremoloDepth = 0;  // 0..1
    float gain = 1;
    std::uint32_t seed = 1;  // noise only

    float heldSeconds() const { return duration >= 0 ? duration : envelope.attack + envelope.decay; }
    float lengthSeconds() const { return heldSeconds() + envelope.release; }
};

// A sound event or a clip. A looping sound has no envelopes: it plays its
// layers at full level for `length` seconds, round and round, and fades in
// and out as a whole.
struct SoundRecipe {
    std::string name;
    std::vector<LayerRecipe> layers;
    float gain = 1;
    bool loop = false;
    float length = 0;     // seconds of one pass of a loop
    float fadeIn = 0;     // seconds, when started
    float fadeOut = 0.1f; // seconds, when stopped allowing a fade-out
};

}  // namespace engine::audio
