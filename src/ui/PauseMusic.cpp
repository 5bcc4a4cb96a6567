/*
 * Looks the music up by tag on every call and passes the paused state on, so no reference has to
 * outlive a scene.
 */
#include "ui/PauseMusic.hpp"

#include "audio/AudioManagerMusic.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace Korvo::UI {

void setMusicPaused(engine::Scene& scene, bool paused) {
    engine::Entity* holder = scene.findWithTag("AudioManager");
    if (auto* music = holder ? holder->get<Audio::AudioManagerMusic>() : nullptr) music->SetIsPaused(paused);
}

}  // namespace Korvo::UI
