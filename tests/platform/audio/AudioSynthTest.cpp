// The synthesiser: recipes come out at the pitch, level, length and shape
// they ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/SoundBank.hpp"
#include "platform/audio/SynthEnvelope.hpp"
#include "platform/audio/SynthMusic.hpp"
#include "platform/audio/SynthSound.hpp"

#include "platform/audio/AudioMeasures.hpp"

namespace {

using namespace engine::audio;
using audiotest::brightness;
using audiotest::rms;
using audiotest::zeroCrossingRate;

// Renders small JSON recipes and measures the samples against what the recipe asks for. Recipes go
// through the real SoundBank parser, wrapped as a bank with one event or one theme, and then to
// renderSound or renderTheme; the envelope is also tested directly. Pitch is read as zero
// crossings a second, twice the frequency, and level as rms, over windows that keep clear of note
// edges. Parameterised suites run the same check over wave shapes, filters and notes.
SoundRecipe soundOf(const std::string& json) {
    const SoundBank bank = SoundBank::parse(R"({"events": {"event:/T": )" + json + "}}", "test-bank.json");
    // The bank dies with this function, so the recipe is returned by value; at() throws if the
    // event did not parse into the bank.
    return bank.events.at("event:/T");
}

std::vector<float> part(const std::vector<float>& mono, double from, double to) {
    return std::vector<float>(mono.begin() + static_cast<long>(from * audiotest::kRate),
                              mono.begin() + static_cast<long>(to * audiotest::kRate));
}

class AudioSynthWave : public testing::TestWithParam<const char*> {};

TEST_P(AudioSynthWave, SoundsAtItsFrequency) {
    const auto s = renderSound(soundOf(std::string(R"({"layers": [{"wave": ")") + GetParam() +
                                       R"(", "freq": 440, "duration": 0.5, "envelope": {"sustain": 1}}]})"))
                       .samples;
    // Each of these shapes crosses zero twice a cycle, so 440 Hz gives 880 whatever the wave.
    EXPECT_NEAR(zeroCrossingRate(part(s, 0.05, 0.45)), 880, 10);
}

INSTANTIATE_TEST_SUITE_P(Waves, AudioSynthWave, testing::Values("sine", "square", "saw", "triangle"));

TEST(AudioSynth, SweepMovesThePitch) {
    const auto s = renderSound(soundOf(R"({"layers": [{"wave": "sine", "freq": [300, 1200], "sweepTime": 0.4, "duration": 0.4, "envelope": {"sustain": 1}}]})")).samples;
    const double low = zeroCrossingRate(part(s, 0.0, 0.05));
    const double high = zeroCrossingRate(part(s, 0.35, 0.4));
    // Exponential: over each part, the mean of 300 * 4^(t / 0.4) Hz.
    EXPECT_NEAR(low, 2 * 327.5, 15);
    // A linear sweep would average 1143.75 Hz here, or 2287.5 crossings, outside the margin of 40
    // around 2203.4, so this tells the two kinds of sweep apart.
    EXPECT_NEAR(high, 2 * 1101.7, 40);
}

TEST(AudioSynth, EnvelopeRisesDecaysHoldsAndReleases) {
    EnvelopeRecipe recipe;
    recipe.attack = 0.1f;
    recipe.decay = 0.2f;
    recipe.sustain = 0.5f;
    recipe.release = 0.4f;
    // The second argument is how long the note is held. The attack ends at 0.1 s, the decay at
    // 0.3, the release starts at 1.0 and ends at 1.4.
    const SynthEnvelope e(recipe, 1.0f);
    EXPECT_FLOAT_EQ(e.at(0.05f), 0.5f);
    EXPECT_FLOAT_EQ(e.at(0.1f), 1.0f);
    // Halfway through the decay only the bounds are checked, which leaves the shape of the curve
    // open.
    EXPECT_GT(e.at(0.2f), 0.5f);
    EXPECT_LT(e.at(0.2f), 1.0f);
    EXPECT_FLOAT_EQ(e.at(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(e.at(0.99f), 0.5f);
    EXPECT_LT(e.at(1.2f), 0.5f);
    EXPECT_NEAR(e.at(1.4f), 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(e.lengthSeconds(), 1.4f);

    const SynthEnvelope cutShort(recipe, 0.05f);  // released during the attack: from where it got to
    // At 0.05 s the attack has reached 0.5, so the release must fall from there, not from the peak
    // or the sustain level, and be done at 0.05 + 0.4 = 0.45 s.
    EXPECT_LT(cutShort.at(0.06f), 0.5f);
    EXPECT_NEAR(cutShort.at(0.45f), 0.0f, 1e-6);
}

TEST(AudioSynth, OneShotLastsAsLongAsItsLongestLayer) {
    const auto s = renderSound(soundOf(R"({"layers": [
        {"wave": "sine", "freq": 440, "duration": 0.1, "envelope": {"release": 0.1}},
        {"wave": "sine", "freq": 880, "delay": 0.3, "duration": 0.1, "envelope": {"release": 0.05}}]})"))
                       .samples;
    // The second layer ends last, at 0.3 + 0.1 + 0.05 = 0.45 s. The first is over at 0.2 s, which
    // leaves silence until 0.3.
    EXPECT_NEAR(static_cast<double>(s.size()) / audiotest::kRate, 0.45, 0.002);
    EXPECT_LT(rms(part(s, 0.21, 0.29)), 1e-6);  // the gap between the two
}

// The gains are ratios: the rms of the filtered tone over the rms of the same tone without the
// filter.
struct FilterCase {
    const char* filter;
    int freq;
    double minGain, maxGain;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// FilterCase; otherwise a failing case is shown as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.filter << " on " << c.freq << " Hz"; }

class AudioSynthFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(AudioSynthFilter, PassesOrStopsATone) {
    const FilterCase& c = GetParam();
    // The filter text is pasted in right after the envelope, so it has to bring its own leading
    // comma, and an empty one leaves the tone unfiltered. The first 0.1 s is skipped to let the
    // filter settle.
    auto tone = [&](const std::string& filter) {
        const auto s = renderSound(soundOf(R"({"layers": [{"wave": "sine", "freq": )" + std::to_string(c.freq) +
                                           R"(, "duration": 0.3, "envelope": {"sustain": 1})" + filter + "}]}"))
                           .samples;
        return rms(part(s, 0.1, 0.3));
    };
    const double gain = tone(std::string(R"(, "filter": )") + c.filter) / tone("");
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
}

// The bounds call for a second-order slope: 8000 Hz is eight times the cutoff, so about 1/64 =
// 0.016 gets through, while a first-order filter would leave about 0.12 and fail. At the cutoff
// itself the low pass has a gain equal to its q, here 4. Cases are named by index because the JSON
// holds characters a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Filters, AudioSynthFilter,
    testing::Values(FilterCase{R"({"type": "lowpass", "cutoff": 1000})", 200, 0.95, 1.05},
                    FilterCase{R"({"type": "lowpass", "cutoff": 1000})", 8000, 0.0, 0.03},
                    FilterCase{R"({"type": "highpass", "cutoff": 1000})", 200, 0.0, 0.06},
                    FilterCase{R"({"type": "highpass", "cutoff": 1000})", 8000, 0.95, 1.05},
                    FilterCase{R"({"type": "bandpass", "cutoff": 1000, "q": 8})", 1000, 0.9, 1.1},
                    FilterCase{R"({"type": "bandpass", "cutoff": 1000, "q": 8})", 4000, 0.0, 0.05},
                    FilterCase{R"({"type": "lowpass", "cutoff": 1000, "q": 4})", 1000, 3.5, 4.5}),  // resonance
    [](const testing::TestParamInfo<FilterCase>& info) { return "Case" + std::to_string(info.index); });

TEST(AudioSynth, SameRecipeSameSamples) {
    const SoundRecipe r = soundOf(R"({"layers": [{"wave": "noise", "freq": 3000, "duration": 0.2}, {"wave": "saw", "freq": [100, 900]}]})");
    // Samples are compared exactly, so the noise has to start from the same state at every
    // rendering; a generator that ran on between calls would fail here.
    EXPECT_EQ(renderSound(r).samples, renderSound(r).samples);
}

// A loop whose length holds no whole number of cycles would click where it
// meets itself, unless the seam is smoothed over.
TEST(AudioSynth, LoopHasNoSeam) {
    const auto s = renderSound(soundOf(R"({"loop": true, "length": 0.1, "layers": [{"wave": "sine", "freq": 441}]})")).samples;
    // 0.1 s of 441 Hz is 44.1 cycles, so the end of the loop falls a tenth of a cycle away from
    // its start.
    ASSERT_EQ(s.size(), 4800u);
    // The steepest slope of a sine is its amplitude times 2 * pi * f, here about 0.058 a sample.
    // The factor of 1.5 below leaves some room for the smoothing.
    const double largestStep = 2 * M_PI * 441 / audiotest::kRate;  // of a full-scale sine
    // Last and first sample are neighbours once the loop repeats, so their step is held to the
    // same limit as the steps inside.
    EXPECT_LT(std::fabs(s.front() - s.back()), 1.5 * largestStep);
    for (size_t i = 1; i < s.size(); ++i) ASSERT_LT(std::fabs(s[i] - s[i - 1]), 1.5 * largestStep) << "at " << i;
}

// The music's tracks: notes land on their steps at their pitches.
ThemeRecipe themeOf(const std::string& tracks, int root = 69, const std::string& chords = "[0]") {
    const std::string json = R"({"music": {"event": "event:/Music/M", "themes": [{"name": "t", "level": 1, "tempo": 120, "root": )" +
                             std::to_string(root) + R"(, "scale": [0, 2, 4, 5, 7, 9, 11], "chords": )" + chords +
                             R"(, "tracks": [)" + tracks + "]}]}}";
    // The parsed bank is a temporary, so the theme is copied out before it goes.
    return SoundBank::parse(json, "test-bank.json").music->themes[0];
}

TEST(AudioSynthMusic, LoopLastsItsBarsAndNotesLandOnTheirSteps) {
    // 120 beats a minute: a sixteenth is 0.125 s, a bar 2 s.
    const ThemeStems stems = renderTheme(themeOf(
        R"({"name": "a", "pattern": "0-------........", "instrument": [{"wave": "sine", "ratio": 1, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.01}}]})",
        69, "[0, 0]"));
    // Two chords make two bars of 2 s, so 4 s. In each bar the note starts on the first step, is
    // held by the dashes for eight steps, 1 s, and rests for the other eight.
    ASSERT_EQ(stems.calm.frames(), 4u * 48000);
    const auto left = audiotest::leftChannel(stems.calm.samples);
    EXPECT_GT(rms(part(left, 0.05, 0.95)), 0.3);
    EXPECT_LT(rms(part(left, 1.05, 1.95)), 1e-6);
    EXPECT_GT(rms(part(left, 2.05, 2.95)), 0.3);
    // This track sounds in the calm stem alone, so the drive stem must stay silent.
    EXPECT_LT(rms(audiotest::leftChannel(stems.drive.samples)), 1e-9);
}

struct PitchCase {
    const char* play;
    const char* pattern;
    int octave;
    const char* chords;
    double hz;
};

void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.play << " " << c.pattern << " chords " << c.chords; }

class AudioSynthMusicPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(AudioSynthMusicPitch, NoteHasItsPitch) {
    const PitchCase& c = GetParam();
    const std::string track = std::string(R"({"name": "a", "play": ")") + c.play + R"(", "octave": )" + std::to_string(c.octave) +
                              R"(, "pattern": ")" + c.pattern + R"(", "instrument": [{"wave": "sine", "ratio": 1, "envelope": {"attack": 0, "decay": 0, "sustain": 1}}]})";
    const auto left = audiotest::leftChannel(renderTheme(themeOf(track, 69, c.chords)).calm.samples);  // root A4, major scale
    // The margin is one percent, while the nearest semitone is about six percent away, so a wrong
    // note cannot pass.
    EXPECT_NEAR(zeroCrossingRate(part(left, 0.1, 1.9)), 2 * c.hz, 2 * c.hz * 0.01);
}

// Chords and scale notes count steps of the seven-note scale and wrap by octaves. Chord 4 is 7
// semitones up, 440 * 2^(7/12) = 659.26 Hz; chord -1 is the seventh step an octave down, 11 - 12 =
// -1 semitone, 415.30 Hz; chord 7 is 12 semitones. Digit 1 means the chord's third with "tones", 4
// semitones up, but the next scale step with "scale", 2 semitones up.
INSTANTIATE_TEST_SUITE_P(Notes, AudioSynthMusicPitch,
                         testing::Values(PitchCase{"tones", "0---------------", 0, "[0]", 440.0},
                                         PitchCase{"tones", "0---------------", 1, "[0]", 880.0},
                                         PitchCase{"tones", "1---------------", 0, "[0]", 554.37},   // the third: C#5
                                         PitchCase{"tones", "0---------------", 0, "[4]", 659.26},   // chord on the fifth: E5
                                         PitchCase{"scale", "1---------------", 0, "[0]", 493.88},   // one step up: B4
                                         PitchCase{"tones", "0---------------", 0, "[-1]", 415.30},  // below the root: G#4
                                         PitchCase{"tones", "0---------------", 0, "[7]", 880.0}),   // an octave of steps
                         [](const testing::TestParamInfo<PitchCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
