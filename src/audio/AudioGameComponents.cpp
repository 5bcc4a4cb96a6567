/*
 * Binds four sound component classes to the names scene data uses for them; a string changed here
 * must change in that data too, while the C++ class names can change freely.
 */
#include "audio/AudioGameComponents.hpp"

#include "audio/AudioManager.hpp"
#include "audio/AudioManagerMusic.hpp"
#include "audio/AudioManagerMusic_SceneStartHelper.hpp"
#include "audio/AudioSettings.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace Korvo {

void registerAudioGameComponents(engine::ComponentRegistry& registry) {
    registry.add<Audio::AudioManagerMusic>("AudioManagerMusic");
    registry.add<Audio::AudioManagerMusic_SceneStartHelper>("AudioManagerMusic_SceneStartHelper");
    registry.add<Audio::AudioSettings>("AudioSettings");
    registry.add<Audio::AudioManager>("AudioManager");
}

}  // namespace Korvo
