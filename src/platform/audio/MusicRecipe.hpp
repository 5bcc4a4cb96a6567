#pragma once
// The generated music: one loop for each level theme, built from a chord
// progression and step patterns, split into a calm stem (always heard) and a
// driving stem (faded in while a run is on).
#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.hpp"

namespace engine::audio {

struct EchoRecipe {
    float beats = 0;     // delay time; 0: no echo
    float feedback = 0;  // level of each repeat relative to the one before
    float mix = 0;       // level of the first repeat
};

struct TrackRecipe {
    enum class Stem { Calm, Drive };
    // chord: the bar's triad at every note; tones: a digit picks the chord's
    // n-th tone (stacked thirds); scale: a digit counts scale steps up from
    // the chord's root; hit: unpitched, the instrument's own frequencies.
    enum class Play { Chord, Tones, Scale, Hit };

    std::string name;
    Stem stem = Stem::Calm;
    Play play = Play::Tones;
    int octave = 0;
    // One character a sixteenth note, repeated over the loop: a digit or 'x'
    // starts a note ('X' accented), '-' holds the note before, '.' is a rest.
    std::string pattern;
    float gate = 1;  // share of the held steps the note sounds before its release
    float pan = 0;   // -1 left .. 1 right
    float gain = 1;
    std::vector<LayerRecipe> instrument;
    EchoRecipe echo;
};

struct ThemeRecipe {
    std::string name;
    float level = 1;   // the value of the theme parameter that selects it
    float tempo = 120; // beats a minute, four sixteenths a beat
    int root = 57;     // MIDI note of the scale's first degree
    std::vector<int> scale;   // semitones above the root
    std::vector<int> chords;  // one scale degree (0-based) a bar
    std::vector<TrackRecipe> tracks;
};

// What a music parameter does to the loop.
enum class MusicRole { Drive, Theme, Muffle };

struct MusicParameter {
    std::string name;
    MusicRole role = MusicRole::Drive;
    float initial = 0;
};

struct MusicRecipe {
    std::string event;
    std::vector<MusicParameter> parameters;
    float gain = 1;
    float fadeIn = 1;
    float fadeOut = 1.5f;
    float themeFade = 0.8f;   // seconds of a crossfade between themes
    float driveFade = 1.0f;   // seconds for the driving stem to come or go
    float muffleFade = 0.3f;  // seconds to muffle or clear
    float mutedCutoff = 700;  // Hz of the low pass while muffled
    float mutedGain = 0.5f;   // level while muffled
    std::vector<ThemeRecipe> themes;
};

}  // namespace engine::audio
