#pragma once
// Plain measures of rendered sound (interleaved stereo at 48 kHz), for
// checking what a mix sounds like without ears.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace audiotest {

constexpr int kRate = 48000;

inline std::vector<float> leftChannel(const std::vector<float>& stereo) {
    std::vector<float> out;
    for (std::size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

// Frames [from, to) of an interleaved buffer, in seconds.
inline std::vector<float> slice(const std::vector<float>& stereo, double from, double to) {
    const auto a = std::min(stereo.size(), static_cast<std::size_t>(from * kRate) * 2);
    const auto b = std::min(stereo.size(), static_cast<std::size_t>(to * kRate) * 2);
    return std::vector<float>(stereo.begin() + static_cast<long>(a), stereo.begin() + static_cast<long>(b));
}

inline double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

inline float peak(const std::vector<float>& s) {
    float m = 0;
    for (float x : s) m = std::max(m, std::fabs(x));
    return m;
}

// Sign changes a second of a mono signal: rises with pitch and brightness.
inline double zeroCrossingRate(const std::vector<float>& mono) {
    std::size_t crossings = 0;
    for (std::size_t i = 1; i < mono.size(); ++i)
        if ((mono[i - 1] < 0) != (mono[i] < 0)) ++crossings;
    return mono.size() > 1 ? crossings * static_cast<double>(kRate) / static_cast<double>(mono.size()) : 0;
}

// How much of a mono signal's energy is high frequency: the RMS of its
// sample-to-sample steps over its own RMS (about 2 pi f / rate for a sine).
inline double brightness(const std::vector<float>& mono) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < mono.size(); ++i) steps.push_back(mono[i] - mono[i - 1]);
    const double level = rms(mono);
    return level > 0 ? rms(steps) / level : 0;
}

}  // namespace audiotest
