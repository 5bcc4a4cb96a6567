/*
 * Reaches the audio core through a weak pointer, so a handle that outlives the core does nothing
 * and reads 0.
 */
#include "platform/audio/Bus.hpp"

#include "platform/audio/AudioCore.hpp"

namespace engine {

bool Bus::valid() const { return index_ >= 0 && !core_.expired(); }

void Bus::setVolume(float linear) {
    if (const auto core = core_.lock()) core->setBusVolume(index_, linear);
}

float Bus::volume() const {
    const auto core = core_.lock();
    return core ? core->busVolume(index_) : 0.0f;
}

}  // namespace engine
