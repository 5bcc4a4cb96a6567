/*
 * Passes each call on to the sound system's core, which holds the real state under this handle's
 * id. The core is held weakly and locked for the length of one call, so it cannot vanish midway.
 * Once it is gone, changes do nothing and queries give fallbacks, such as a pitch of 1 and a
 * volume of 0.
 */
#include "platform/audio/AudioSource.hpp"

#include <utility>

#include "platform/audio/AudioCore.hpp"

namespace engine {

AudioSource::~AudioSource() { reset(); }

// The other handle is left with id 0 and no core, so only one of the two ever destroys the source.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // The source held so far is destroyed before the new one is taken over. Without the test
        // above, moving a handle onto itself would destroy its own source.
        reset();
        core_ = std::move(other.core_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void AudioSource::reset() {
    if (const auto core = core_.lock()) core->destroySource(id_);
    core_.reset();
    id_ = 0;
}

bool AudioSource::valid() const {
    const auto core = core_.lock();
    return core && core->sourceValid(id_);
}

void AudioSource::setClip(std::string_view name) {
    if (const auto core = core_.lock()) core->setClip(id_, name);
}

std::string AudioSource::clip() const {
    const auto core = core_.lock();
    return core ? core->clip(id_) : std::string();
}

void AudioSource::setPitch(float pitch) {
    if (const auto core = core_.lock()) core->setPitch(id_, pitch);
}

float AudioSource::pitch() const {
    const auto core = core_.lock();
    return core ? core->pitch(id_) : 1.0f;
}

void AudioSource::setLoop(bool loop) {
    if (const auto core = core_.lock()) core->setLoop(id_, loop);
}

bool AudioSource::loop() const {
    const auto core = core_.lock();
    return core && core->loop(id_);
}

void AudioSource::setVolume(float linear) {
    if (const auto core = core_.lock()) core->setVolume(id_, linear);
}

float AudioSource::volume() const {
    const auto core = core_.lock();
    return core ? core->volume(id_) : 0.0f;
}

void AudioSource::play() {
    if (const auto core = core_.lock()) core->playSource(id_);
}

void AudioSource::stop() {
    if (const auto core = core_.lock()) core->stopSource(id_);
}

bool AudioSource::isPlaying() const {
    const auto core = core_.lock();
    return core && core->sourcePlaying(id_);
}

}  // namespace engine
