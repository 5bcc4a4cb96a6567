/*
 * Looks up the tagged music entity once, on create, and sends its component the starting parameter
 * values.
 */
#include "audio/AudioManagerMusic_SceneStartHelper.hpp"

#include "audio/AudioManagerMusic.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"

namespace Korvo::Audio {

void AudioManagerMusic_SceneStartHelper::onCreate() {
    engine::Entity* holder = scene().findWithTag("AudioManager");
    audioM = holder ? holder->get<AudioManagerMusic>() : nullptr;
    AudioManagerMusic* music = audioM.get();
    if (!music) {
        engine::log::warn("No music component on an entity tagged \"AudioManager\"; the music keeps its state");
        return;
    }
    // When skipped, gameOn is not set to 1 but keeps its value, so a 1 from the last run carries
    // over.
    if (!GameManager::startNextGameInstantly) music->SetGameOn(false);
    music->SetLevelSelect(1);
    music->SetIsPaused(false);
}

}  // namespace Korvo::Audio
