#include "audio/AudioManagerMusic.hpp"

#include "core/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/scene/Scene.hpp"

namespace Korvo::Audio {

void AudioManagerMusic::fields(engine::Fields<AudioManagerMusic>& f) {
    f.field("allTracks", &AudioManagerMusic::allTracks);
}

void AudioManagerMusic::onCreate() {
    if (!GameManager::audioManagerMusicExists) {
        allTracksEv = scene().audio().createInstance(allTracks);
        gameOn = EventParameter(allTracksEv, "gameOn");
        levelSelect = EventParameter(allTracksEv, "levelSelect");
        isPaused = EventParameter(allTracksEv, "isPaused");
        gameOn.setValue(0);
        levelSelect.setValue(1);
        isPaused.setValue(0);
        allTracksEv.start();
    }
    // Set even when the event could not be made: one attempt per process,
    // so a missing event never turns into a second copy of the music later.
    GameManager::audioManagerMusicExists = true;
}

void AudioManagerMusic::SetGameOn(bool on) { gameOn.setValue(on ? 1.0f : 0.0f); }

void AudioManagerMusic::SetLevelSelect(int level) { levelSelect.setValue(static_cast<float>(level)); }

void AudioManagerMusic::SetIsPaused(bool paused) { isPaused.setValue(paused ? 1.0f : 0.0f); }

}  // namespace Korvo::Audio
