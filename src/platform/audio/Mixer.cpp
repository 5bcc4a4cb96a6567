/*
 * Cuts each request into blocks, sums the voices into one buffer per group, then scales the
 * buffers by the bus ramps and clips their sum into the output. Voices stay in the order they were
 * added, which is how the oldest is found when room is needed. One that has ended keeps its slot
 * until reap() runs, and add() does that before it counts.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

constexpr float kBusGlide = 0.05f;  // seconds for a bus to swing from silent to full
constexpr float kKnee = 0.75f;      // output level above which peaks are rounded off

// Leaves ordinary levels alone and rounds off peaks that would clip, when
// many loud sounds meet.
float softClip(float x) {
    const float size = std::fabs(x);
    if (size <= kKnee) return x;
    // At 1.0 `over` is 1 and the result 0.75 + 0.25 * tanh(1), about 0.94. The curve leaves the
    // knee at slope 1, so there is no kink, and tanh keeps the output from passing 1.
    const float over = (size - kKnee) / (1.0f - kKnee);
    return std::copysign(kKnee + (1.0f - kKnee) * std::tanh(over), x);
}

}  // namespace

Mixer::Mixer() { voices_.reserve(kMaxVoices); }

Mixer::VoiceId Mixer::add(std::unique_ptr<Voice> voice) {
    // Ended voices go first, so no sounding voice is cut while a finished one holds a slot.
    reap();
    if (voices_.size() >= kMaxVoices) makeRoom();
    const VoiceId id = nextId_++;
    // When the counter wraps it steps over 0, the id that is never a voice.
    if (nextId_ == 0) nextId_ = 1;
    voices_.push_back({id, std::move(voice)});
    return id;
}

// The oldest effect gives way first; the clip player's sources only when no
// effect is left, and the music never while anything else plays.
void Mixer::makeRoom() {
    // New voices are pushed at the back and erasing keeps the order, so the first match is the
    // oldest.
    auto oldestOf = [&](VoiceGroup group) {
        return std::find_if(voices_.begin(), voices_.end(), [&](const Slot& s) { return s.voice->group() == group; });
    };
    auto victim = oldestOf(VoiceGroup::Sfx);
    if (victim == voices_.end()) victim = oldestOf(VoiceGroup::Direct);
    if (victim == voices_.end()) victim = voices_.begin();
    voices_.erase(victim);
}

Voice* Mixer::find(VoiceId id) {
    for (Slot& slot : voices_)
        if (slot.id == id) return slot.voice.get();
    return nullptr;
}

// An ended voice that still holds its slot reads false, just like an unknown id.
bool Mixer::playing(VoiceId id) const {
    for (const Slot& slot : voices_)
        if (slot.id == id) return !slot.voice->finished();
    return false;
}

void Mixer::reap() {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Slot& s) { return s.voice->finished(); }),
                  voices_.end());
}

const Ramp& Mixer::busRamp(BusId bus) const {
    switch (bus) {
        case BusId::Music: return music_;
        case BusId::Sfx: return sfx_;
        case BusId::Master: break;
    }
    return master_;
}

Ramp& Mixer::busRamp(BusId bus) { return const_cast<Ramp&>(static_cast<const Mixer&>(*this).busRamp(bus)); }

void Mixer::setVolume(BusId bus, float volume) { busRamp(bus).slideTo(std::clamp(volume, 0.0f, 1.0f), kBusGlide); }

void Mixer::mix(float* out, std::size_t frames) {
    while (frames > 0) {
        // The bus buffers hold kBlockFrames frames, so a longer request has to be split.
        const std::size_t n = std::min(frames, kBlockFrames);
        mixBlock(out, n);
        out += n * kChannels;
        frames -= n;
    }
}

void Mixer::mixBlock(float* out, std::size_t frames) {
    const std::size_t count = frames * kChannels;
    std::fill(musicBus_.begin(), musicBus_.begin() + static_cast<long>(count), 0.0f);
    std::fill(sfxBus_.begin(), sfxBus_.begin() + static_cast<long>(count), 0.0f);
    std::fill(directBus_.begin(), directBus_.begin() + static_cast<long>(count), 0.0f);
    for (Slot& slot : voices_) {
        switch (slot.voice->group()) {
            case VoiceGroup::Music: slot.voice->mixInto(musicBus_.data(), frames); break;
            case VoiceGroup::Sfx: slot.voice->mixInto(sfxBus_.data(), frames); break;
            case VoiceGroup::Direct: slot.voice->mixInto(directBus_.data(), frames); break;
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        // The ramps step once a frame, outside the channel loop, so left and right get the same
        // gain. The direct buffer has no factor and stays audible with the master at 0.
        const float master = master_.next();
        const float music = music_.next() * master;
        const float sfx = sfx_.next() * master;
        for (std::size_t c = 0; c < kChannels; ++c) {
            const std::size_t k = i * kChannels + c;
            out[k] = softClip(musicBus_[k] * music + sfxBus_[k] * sfx + directBus_[k]);
        }
    }
}

void Mixer::skip(std::size_t frames) {
    for (Slot& slot : voices_) slot.voice->skip(frames);
    master_.skip(frames);
    music_.skip(frames);
    sfx_.skip(frames);
}

}  // namespace engine::audio
