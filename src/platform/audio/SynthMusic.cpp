/*
 * Renders a theme's tracks into two stereo loops of equal length. renderTheme derives one Grid
 * from the tempo and the chord count, renders each track into a mono loop on it, then pans that
 * loop and its echoes into the track's stem. Note tails and echoes that pass the end come in again
 * at the start, so the loop repeats without cutting them off. The theme needs at least one chord
 * and one scale note, and each track a non-empty pattern, since their sizes are used as divisors.
 */
#include "platform/audio/SynthMusic.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/audio/AudioFormat.hpp"
#include "platform/audio/SynthLayer.hpp"

namespace engine::audio {
namespace {

constexpr int kStepsPerBar = 16;
constexpr int kMaxEchoes = 8;

// Rounds down where plain division rounds toward zero: floorDiv(-1, 7) is -1, not 0.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

struct Grid {
    double stepSeconds;
    double stepFrames;
    int steps;
    std::size_t frames;
};

Grid gridOf(const ThemeRecipe& theme) {
    Grid g;
    // A step is a quarter of a beat: 0.125 seconds at a tempo of 120.
    g.stepSeconds = 60.0 / theme.tempo / 4.0;
    g.stepFrames = g.stepSeconds * kSampleRate;
    g.steps = static_cast<int>(theme.chords.size()) * kStepsPerBar;
    // Only the total is rounded; stepFrames stays fractional so that the error does not add up
    // from step to step.
    g.frames = static_cast<std::size_t>(std::llround(g.steps * g.stepFrames));
    return g;
}

float degreeFrequency(const ThemeRecipe& theme, int degree, int octave) {
    const int n = static_cast<int>(theme.scale.size());
    // Degrees outside the scale carry into other octaves: with seven notes, degree 8 is index 1 an
    // octave up, and -1 is index 6 an octave down.
    const int index = degree - floorDiv(degree, n) * n;
    const int midi = theme.root + theme.scale[static_cast<size_t>(index)] + 12 * (floorDiv(degree, n) + octave);
    return noteFrequency(static_cast<float>(midi));
}

// The pitches a step's character asks for, over the bar's chord.
std::vector<float> pitchesOf(const ThemeRecipe& theme, const TrackRecipe& track, char c, int chordRoot) {
    switch (track.play) {
        // A pitch of 1 leaves the layer's own frequencies unchanged.
        case TrackRecipe::Play::Hit: return {1.0f};
        case TrackRecipe::Play::Chord:
            // Every other scale note from the chord's root makes a triad; Tones below picks from
            // the same stack, its digits 0, 1 and 2 giving these three notes.
            return {degreeFrequency(theme, chordRoot, track.octave), degreeFrequency(theme, chordRoot + 2, track.octave),
                    degreeFrequency(theme, chordRoot + 4, track.octave)};
        case TrackRecipe::Play::Tones: return {degreeFrequency(theme, chordRoot + 2 * (c - '0'), track.octave)};
        case TrackRecipe::Play::Scale: return {degreeFrequency(theme, chordRoot + (c - '0'), track.octave)};
    }
    return {};
}

char stepOf(const TrackRecipe& track, int step) {
    return track.pattern[static_cast<size_t>(step) % track.pattern.size()];
}

// Counts the step itself and each '-' straight after it, reading on into the pattern's next
// repeat: in "0--." the first note holds for 3 steps.
int heldSteps(const TrackRecipe& track, int step, int totalSteps) {
    int held = 1;
    while (held < totalSteps && stepOf(track, step + held) == '-') ++held;
    return held;
}

// A pattern plays the same few notes over and over, so each distinct note is
// synthesised once and then copied into place; this keeps start-up quick.
class NoteCache {
public:
    explicit NoteCache(const TrackRecipe& track) : track_(track) {}

    const std::vector<float>& note(const LayerNote& n) {
        // The key leaves out sustain, which renderTrack never sets; a note that varied in it would
        // need it here.
        const auto key = std::make_tuple(n.pitch, n.held, n.velocity);
        auto it = notes_.find(key);
        if (it == notes_.end()) it = notes_.emplace(key, render(n)).first;
        return it->second;
    }

private:
    std::vector<float> render(const LayerNote& n) const {
        float seconds = 0;
        for (const LayerRecipe& layer : track_.instrument) seconds = std::max(seconds, layer.delay + layerSeconds(layer, n));
        // The spare frame is for rounding: renderLayer rounds delay and length separately, so 0.5
        // and 1.3 frames end at 3, while their sum rounds up to 2.
        std::vector<float> out(static_cast<std::size_t>(std::ceil(seconds * kSampleRate)) + 1, 0.0f);
        for (const LayerRecipe& layer : track_.instrument) renderLayer(layer, n, {out.data(), out.size()});
        return out;
    }

    // A reference, so the track must outlive the cache.
    const TrackRecipe& track_;
    std::map<std::tuple<float, float, float>, std::vector<float>> notes_;
};

// Adds `note` into the loop at `offset`; what runs past the end comes in again at the start.
void addWrapped(std::vector<float>& loop, const std::vector<float>& note, std::size_t offset) {
    const std::size_t frames = loop.size();
    std::size_t at = offset % frames;
    std::size_t i = 0;
    // Each pass stops at the end of the note or of the loop, so a long note can go round several
    // times: 250 frames at offset 80 in a loop of 100 go in as 20, 100, 100 and 30.
    while (i < note.size()) {
        const std::size_t run = std::min(note.size() - i, frames - at);
        for (std::size_t k = 0; k < run; ++k) loop[at + k] += note[i + k];
        i += run;
        at = 0;
    }
}

std::vector<float> renderTrack(const ThemeRecipe& theme, const TrackRecipe& track, const Grid& grid) {
    std::vector<float> out(grid.frames, 0.0f);
    NoteCache cache(track);
    for (int step = 0; step < grid.steps; ++step) {
        const char c = stepOf(track, step);
        // A '-' starts nothing, as heldSteps has already counted it into the note before it.
        if (c == '.' || c == '-') continue;
        LayerNote note;
        note.velocity = c == 'x' ? 0.7f : 1.0f;
        // Hits keep the default negative held time, so their layers fall back on their own
        // lengths.
        if (track.play != TrackRecipe::Play::Hit)
            note.held = static_cast<float>(heldSteps(track, step, grid.steps) * grid.stepSeconds * track.gate);
        const int chordRoot = theme.chords[static_cast<size_t>(step / kStepsPerBar)];
        // Computed from the step number rather than by adding up rounded steps, so notes do not
        // drift.
        const auto offset = static_cast<std::size_t>(std::llround(step * grid.stepFrames));
        for (float pitch : pitchesOf(theme, track, c, chordRoot)) {
            note.pitch = pitch;
            addWrapped(out, cache.note(note), offset);
        }
    }
    return out;
}

// Adds `mono` into the stereo stem at `pan`, shifted by `shift` frames round the loop.
void addPanned(SampleBuffer& stem, const std::vector<float>& mono, float pan, float level, std::size_t shift) {
    // Equal-power panning: pan -1 to 1 becomes a quarter turn. The factor of root 2 gives both
    // sides a gain of 1 at the centre, and about 1.41 against 0 at either extreme.
    const float angle = (pan + 1.0f) * static_cast<float>(M_PI) * 0.25f;
    const float left = std::cos(angle) * static_cast<float>(M_SQRT2) * level;
    const float right = std::sin(angle) * static_cast<float>(M_SQRT2) * level;
    const std::size_t frames = mono.size();
    const std::size_t at = shift % frames;
    // Two straight runs, before and after the wrap, so the loops vectorise.
    float* out = stem.samples.data();
    for (std::size_t i = 0; i < frames - at; ++i) {
        out[2 * (at + i)] += mono[i] * left;
        out[2 * (at + i) + 1] += mono[i] * right;
    }
    for (std::size_t i = frames - at; i < frames; ++i) {
        out[2 * (i + at - frames)] += mono[i] * left;
        out[2 * (i + at - frames) + 1] += mono[i] * right;
    }
}

// Repeats bounce from side to side and fade by the feedback each time.
void addEchoes(SampleBuffer& stem, const std::vector<float>& mono, const TrackRecipe& track, const Grid& grid) {
    if (track.echo.beats <= 0 || track.echo.mix <= 0) return;
    float level = track.echo.mix * track.gain;
    // Stops once an echo is down to 2% of the track's gain, or after kMaxEchoes if feedback is too
    // high to get there. A mix of 0.3 with feedback 0.5 gives four echoes: 0.3, 0.15, 0.075 and
    // 0.0375.
    for (int k = 1; k <= kMaxEchoes && level > 0.02f * track.gain; ++k) {
        const double delay = k * track.echo.beats * 4.0 * grid.stepFrames;
        const auto shift = static_cast<std::size_t>(std::llround(delay)) % grid.frames;
        // The echoes' sides are fixed, left first, whatever the track's own pan.
        addPanned(stem, mono, k % 2 == 1 ? -0.6f : 0.6f, level, shift);
        level *= track.echo.feedback;
    }
}

}  // namespace

// Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880.
float noteFrequency(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

std::size_t themeFrames(const ThemeRecipe& theme) { return gridOf(theme).frames; }

ThemeStems renderTheme(const ThemeRecipe& theme) {
    const Grid grid = gridOf(theme);
    ThemeStems stems;
    // Both stems get their full length up front, so one that no track uses is still silence of the
    // same length.
    for (SampleBuffer* stem : {&stems.calm, &stems.drive}) {
        stem->channels = 2;
        stem->samples.assign(grid.frames * 2, 0.0f);
    }
    for (const TrackRecipe& track : theme.tracks) {
        const std::vector<float> mono = renderTrack(theme, track, grid);
        SampleBuffer& stem = track.stem == TrackRecipe::Stem::Calm ? stems.calm : stems.drive;
        addPanned(stem, mono, track.pan, track.gain, 0);
        addEchoes(stem, mono, track, grid);
    }
    return stems;
}

}  // namespace engine::audio
