#pragma once
// Makes the sound components known to scene data by their class names:
// "AudioManagerMusic", "AudioManagerMusic_SceneStartHelper", "AudioSettings"
// and "AudioManager".
namespace engine {
class ComponentRegistry;
}

namespace Korvo {

void registerAudioGameComponents(engine::ComponentRegistry& registry);

}  // namespace Korvo
