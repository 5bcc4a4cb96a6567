#include "platform/audio/DeviceAudio.hpp"

#include <SDL.h>

#include <cstring>

#include "platform/audio/AudioFormat.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundDriverMessages.hpp"

namespace engine::audio {

// SDL's audio subsystem, counted by SDL itself, so a window that also
// started SDL keeps working when the sound goes.
class DeviceAudio::Subsystem {
public:
    static std::unique_ptr<Subsystem> start(std::string& failure) {
        quietSoundDriverMessages();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
            return nullptr;
        }
        return std::unique_ptr<Subsystem>(new Subsystem);
    }
    ~Subsystem() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

private:
    Subsystem() = default;
};

std::unique_ptr<DeviceAudio> DeviceAudio::open(std::string& failure) {
    auto subsystem = Subsystem::start(failure);
    if (!subsystem) return nullptr;
    auto target = std::make_unique<Target>();
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = 1024;  // about 21 ms a buffer: short enough that a jump sounds at once
    wanted.callback = &DeviceAudio::pull;
    wanted.userdata = target.get();
    // No changes allowed: SDL converts to whatever the device really wants,
    // and the mixer always works at its own rate. The device starts paused.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        failure = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string description = std::string("sound device (") + (driver != nullptr ? driver : "unknown driver") + ")";
    return std::unique_ptr<DeviceAudio>(
        new DeviceAudio(std::move(subsystem), std::move(target), device, std::move(description)));
}

DeviceAudio::DeviceAudio(std::unique_ptr<Subsystem> subsystem, std::unique_ptr<Target> target, std::uint32_t device,
                         std::string description)
    : subsystem_(std::move(subsystem)), target_(std::move(target)), device_(device), description_(std::move(description)) {}

DeviceAudio::~DeviceAudio() {
    SDL_CloseAudioDevice(device_);  // returns once the device thread has stopped
}

void DeviceAudio::attach(Mixer& mixer) {
    SDL_LockAudioDevice(device_);
    target_->mixer = &mixer;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void DeviceAudio::detach() {
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    target_->mixer = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void DeviceAudio::lock() { SDL_LockAudioDevice(device_); }
void DeviceAudio::unlock() { SDL_UnlockAudioDevice(device_); }

void DeviceAudio::pull(void* target, std::uint8_t* stream, int bytes) {
    Mixer* mixer = static_cast<Target*>(target)->mixer;
    if (mixer == nullptr) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    mixer->mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels));
}

}  // namespace engine::audio
