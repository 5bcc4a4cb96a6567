/*
 * Builds the sound system on either a device or the headless backend and hands out handles to it.
 * The state lives in one shared core; a handle carries the core and an id or index into it, and a
 * failed lookup gives a default handle instead. Frame updates go straight to the core.
 */
#include "platform/audio/AudioSystem.hpp"

#include <string>

#include "platform/audio/AudioCore.hpp"
#include "platform/audio/DeviceAudio.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/services/Log.hpp"

namespace engine {

AudioSystem::AudioSystem(audio::SoundBank bank, std::unique_ptr<audio::AudioBackend> backend)
    : core_(std::make_shared<audio::AudioCore>(std::move(bank), std::move(backend))) {}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::headless(audio::SoundBank bank, Calls calls) {
    return std::make_unique<AudioSystem>(std::move(bank), std::make_unique<audio::HeadlessAudio>(calls == Calls::Kept));
}

std::unique_ptr<AudioSystem> AudioSystem::withDevice(audio::SoundBank bank) {
    std::string failure;
    // The bank is moved only in the branch that is taken, so it is still whole for the headless
    // system when opening fails.
    if (auto device = audio::DeviceAudio::open(failure)) {
        log::info("audio: playing through {}", device->describe());
        return std::make_unique<AudioSystem>(std::move(bank), std::move(device));
    }
    log::warn("audio: no sound device ({}); the game goes on without sound", failure);
    return headless(std::move(bank), Calls::Forgotten);
}

EventInstance AudioSystem::createInstance(std::string_view path) {
    const auto id = core_->createInstance(path);
    return id != 0 ? EventInstance(core_, id) : EventInstance();
}

void AudioSystem::playOneShot(std::string_view path) {
    EventInstance once = createInstance(path);
    // Releasing straight after the start does not cut the sound: the core keeps the instance until
    // its voice has ended and then forgets it.
    once.start();
    once.release();
}

Bus AudioSystem::bus(std::string_view path) {
    const int index = core_->busIndex(path);
    return index >= 0 ? Bus(core_, index) : Bus();
}

AudioSource AudioSystem::createSource() { return AudioSource(core_, core_->createSource()); }

void AudioSystem::update(float realDeltaSeconds) { core_->update(realDeltaSeconds); }

bool AudioSystem::hasDevice() const { return core_->backend().hasDevice(); }

// The cast gives null for any other kind of backend.
audio::HeadlessAudio* AudioSystem::headlessBackend() { return dynamic_cast<audio::HeadlessAudio*>(&core_->backend()); }

const audio::SoundBank& AudioSystem::bank() const { return core_->library().bank(); }

}  // namespace engine
