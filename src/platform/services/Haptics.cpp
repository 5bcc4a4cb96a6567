/*
 * Maps each haptic kind to a name and a rumble pattern, and records what was played before passing
 * the pattern to a device, if one is set.
 */
#include "platform/services/Haptics.hpp"

#include "platform/services/Log.hpp"

namespace engine {

const char* hapticName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Success: return "success";
        case HapticKind::Failure: return "failure";
        case HapticKind::LightImpact: return "light";
        case HapticKind::MediumImpact: return "medium";
        case HapticKind::HeavyImpact: return "heavy";
    }
    // Reached by a value outside the enum, as is the zero rumble below.
    return "unknown";
}

RumblePattern rumbleFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::Success: return {0.2f, 0.6f, 120};
        case HapticKind::Failure: return {0.8f, 0.3f, 250};
        case HapticKind::LightImpact: return {0.1f, 0.3f, 40};
        case HapticKind::MediumImpact: return {0.4f, 0.4f, 60};
        case HapticKind::HeavyImpact: return {1.0f, 0.6f, 90};
    }
    return {0, 0, 0};
}

void Haptics::play(HapticKind kind) {
    played_.push_back(kind);
    // The 4097th entry drops the oldest 2048, leaving 2049, so the record stays bounded and in
    // order.
    if (played_.size() > 4096) played_.erase(played_.begin(), played_.begin() + 2048);  // a record, not a leak
    if (device_) device_(rumbleFor(kind));
}

}  // namespace engine
