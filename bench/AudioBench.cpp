// Costs of the sound: synthesising the whole sound bank at start-up (against
// filling as many samples with a plain std::sin), and mixing one second of
// sound with 16 voices playing (against adding 16 buffers into one).
// x_baseline is each benchmark's time over its baseline's, measured earlier
// in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/audio/SoundLibrary.hpp"

using namespace engine;

namespace {

// Times two audio jobs, each as a pair: a plain baseline runs first and leaves its mean
// milliseconds in a function-local static, then the real benchmark reads that static and reports
// the ratio. Google Benchmark runs benchmarks in registration order, so each baseline has to stay
// registered above its partner. If a filter leaves the baseline out, the static is still 0 and no
// ratio is reported.
constexpr int kRate = 48000;
constexpr int kVoices = 16;

// Loaded on the first call and kept until exit, so later calls read no file and the reference
// stays valid.
const audio::SoundBank& bank() {
    static const audio::SoundBank loaded = audio::SoundBank::load(std::string(QUIMBLY_DATA_DIR) + "/audio/bank.json");
    return loaded;
}

// Builds a whole library once just to count its samples. The baseline calls this before its clock
// starts, so that work stays out of its time.
std::size_t bankSamples() {
    static const std::size_t samples = audio::SoundLibrary(bank()).totalSamples();
    return samples;
}

// Mean wall time per pass: the clock is read once on either side of the loop, not around each
// call. Zero iterations give 0 instead of a division by zero.
template <class Body>
double msPerIteration(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations()) : 0;
}

void report(benchmark::State& state, const char* name, double ms, double baselineMs) {
    state.counters[name] = ms;
    // A baseline of 0 means there is none, as when the baselines report themselves. Otherwise 6 ms
    // against 2 ms gives 3.
    if (baselineMs > 0) state.counters["x_baseline"] = ms / baselineMs;
}

double& sineBaselineMs() {
    static double ms = 0;
    return ms;
}

void BM_SynthesiseBank_PlainSineBaseline(benchmark::State& state) {
    const std::size_t samples = bankSamples();
    const double ms = msPerIteration(state, [&] {
        std::vector<float> out(samples);
        // The phase is worked out in double and narrowed only at the end. One period takes 48000 /
        // 440, about 109 samples.
        for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / kRate));
        benchmark::DoNotOptimize(out.data());
    });
    // The library may call this function several times while it settles on an iteration count; the
    // last call's value stands.
    sineBaselineMs() = ms;
    state.counters["samples"] = static_cast<double>(samples);
    report(state, "ms_per_bank", ms, 0);
}
BENCHMARK(BM_SynthesiseBank_PlainSineBaseline)->Unit(benchmark::kMillisecond);

void BM_SynthesiseBank(benchmark::State& state) {
    const double ms = msPerIteration(state, [&] {
        audio::SoundLibrary library(bank());
        benchmark::DoNotOptimize(library.totalSamples());
    });
    state.counters["samples"] = static_cast<double>(bankSamples());
    report(state, "ms_per_bank", ms, sineBaselineMs());
}
BENCHMARK(BM_SynthesiseBank)->Unit(benchmark::kMillisecond);

double& addBaselineMs() {
    static double ms = 0;
    return ms;
}

// The least any mixer must do: add 16 mono buffers into one stereo second.
void BM_MixOneSecond_AddBuffersBaseline(benchmark::State& state) {
    std::vector<std::vector<float>> voices(kVoices, std::vector<float>(kRate));
    // Each voice gets its own pitch: voice 0 advances 0.01 radians a sample, voice 15 advances
    // 0.16.
    for (int v = 0; v < kVoices; ++v)
        for (int i = 0; i < kRate; ++i) voices[static_cast<size_t>(v)][static_cast<size_t>(i)] = std::sin(0.01f * static_cast<float>(i * (v + 1)));
    std::vector<float> out(2 * kRate);
    const double ms = msPerIteration(state, [&] {
        // The loops below add into the buffer, so without this each iteration would pile onto the
        // last one's sum.
        std::fill(out.begin(), out.end(), 0.0f);
        for (const auto& voice : voices)
            for (int i = 0; i < kRate; ++i) {
                // Left and right are interleaved: sample 47999 lands at 95998 and 95999, the end
                // of the buffer.
                out[2 * static_cast<size_t>(i)] += voice[static_cast<size_t>(i)] * 0.5f;
                out[2 * static_cast<size_t>(i) + 1] += voice[static_cast<size_t>(i)] * 0.5f;
            }
        benchmark::DoNotOptimize(out.data());
    });
    addBaselineMs() = ms;
    report(state, "ms_per_second", ms, 0);
}
BENCHMARK(BM_MixOneSecond_AddBuffersBaseline)->Unit(benchmark::kMillisecond);

// The music and 15 held effects, all looping, through the buses.
void BM_MixOneSecond_16Voices(benchmark::State& state) {
    auto audio = AudioSystem::headless(bank());
    std::vector<EventInstance> playing;
    playing.push_back(audio->createInstance("event:/Music/All_Tracks"));
    const char* loops[] = {"event:/General SFX/Powerup SFX/Jetpack_Thrust", "event:/General SFX/Powerup SFX/Shield",
                           "event:/General SFX/Powerup SFX/Magnet", "event:/General SFX/Powerup SFX/Ghost"};
    // Starts at 1 because the music is voice 0. Over 1 to 15 the first loop is used three times
    // and the others four times each.
    for (int i = 1; i < kVoices; ++i) playing.push_back(audio->createInstance(loops[i % 4]));
    for (EventInstance& event : playing) event.start();
    playing[0].setParameter("gameOn", 1);
    audio->bus("bus:/Master/SFX").setVolume(0.8f);
    auto& headless = *audio->headlessBackend();
    // The instances are set up once and carry over between iterations, so the load stays even only
    // while they keep looping.
    const double ms = msPerIteration(state, [&] { benchmark::DoNotOptimize(headless.render(1.0).data()); });
    report(state, "ms_per_second", ms, addBaselineMs());
    // One second of sound over its cost: 4 ms gives 250.
    state.counters["x_realtime"] = ms > 0 ? 1000.0 / ms : 0;
}
BENCHMARK(BM_MixOneSecond_16Voices)->Unit(benchmark::kMillisecond);

}  // namespace
