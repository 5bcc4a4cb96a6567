#pragma once
// The pause and continue screens muffle the music while they are open,
// through the "isPaused" parameter of the music on the entity tagged
// "AudioManager".
namespace engine {
class Scene;
}

namespace Korvo::UI {

// Does nothing when the scene has no music.
void setMusicPaused(engine::Scene& scene, bool paused);

}  // namespace Korvo::UI
