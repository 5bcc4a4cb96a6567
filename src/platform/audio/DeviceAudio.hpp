#pragma once
// The backend that plays through the machine's sound device (SDL audio).
// The device pulls sound on its own thread; the mixer is locked against it
// while the game changes what plays.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace engine::audio {

class DeviceAudio : public AudioBackend {
public:
    // The default output device, or null with `failure` saying why.
    static std::unique_ptr<DeviceAudio> open(std::string& failure);
    ~DeviceAudio() override;
    DeviceAudio(const DeviceAudio&) = delete;
    DeviceAudio& operator=(const DeviceAudio&) = delete;

    void attach(Mixer& mixer) override;
    void detach() override;
    void lock() override;
    void unlock() override;
    bool hasDevice() const override { return true; }
    std::string describe() const override { return description_; }

private:
    class Subsystem;
    // What the device thread mixes from; it is given to SDL before the
    // backend exists, so it lives on its own.
    struct Target {
        Mixer* mixer = nullptr;
    };
    DeviceAudio(std::unique_ptr<Subsystem> subsystem, std::unique_ptr<Target> target, std::uint32_t device,
                std::string description);
    static void pull(void* target, std::uint8_t* stream, int bytes);

    std::unique_ptr<Subsystem> subsystem_;
    std::unique_ptr<Target> target_;
    std::uint32_t device_;
    std::string description_;
};

}  // namespace engine::audio
