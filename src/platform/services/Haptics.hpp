#pragma once
// Haptic feedback of five kinds. On the desktop it becomes a rumble pattern
// on a game controller (set by the window host); headless it is only recorded.
#include <functional>
#include <vector>

namespace engine {

enum class HapticKind { Success, Failure, LightImpact, MediumImpact, HeavyImpact };

const char* hapticName(HapticKind kind);

// A rumble: strength 0..1 of the low and high motors for a duration.
struct RumblePattern {
    float low;
    float high;
    int milliseconds;
};
RumblePattern rumbleFor(HapticKind kind);

class Haptics {
public:
    void play(HapticKind kind);
    // The device side: called with the pattern of each played kind.
    void setDevice(std::function<void(const RumblePattern&)> device) { device_ = std::move(device); }
    bool hasDevice() const { return static_cast<bool>(device_); }
    const std::vector<HapticKind>& played() const { return played_; }
    void clearRecord() { played_.clear(); }

private:
    std::function<void(const RumblePattern&)> device_;
    std::vector<HapticKind> played_;
};

}  // namespace engine
