/*
 * Passes calls on to the audio core under the instance's id. Each call locks the weak pointer
 * first, so the core stays alive until the call returns; once it is gone, queries give false, an
 * empty path or 0.
 */
#include "platform/audio/EventInstance.hpp"

#include "platform/audio/AudioCore.hpp"

namespace engine {

bool EventInstance::valid() const {
    const auto core = core_.lock();
    return core && core->instanceValid(id_);
}

std::string EventInstance::path() const {
    const auto core = core_.lock();
    return core ? core->instancePath(id_) : std::string();
}

void EventInstance::start() {
    if (const auto core = core_.lock()) core->start(id_);
}

void EventInstance::stop(StopMode mode) {
    // The core takes a bool, not the mode: true for AllowFadeOut, false for Immediate.
    if (const auto core = core_.lock()) core->stop(id_, mode == StopMode::AllowFadeOut);
}

bool EventInstance::isPlaying() const {
    const auto core = core_.lock();
    return core && core->isPlaying(id_);
}

void EventInstance::setParameter(std::string_view name, float value) {
    if (const auto core = core_.lock()) core->setParameter(id_, name, value);
}

float EventInstance::getParameter(std::string_view name) const {
    const auto core = core_.lock();
    return core ? core->parameter(id_, name) : 0.0f;
}

void EventInstance::release() {
    if (const auto core = core_.lock()) core->release(id_);
}

}  // namespace engine
