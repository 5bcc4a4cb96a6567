/*
 * Keeps one set of sound sources alive across scene loads and plays them by name. onCreate claims
 * the shared instance and gives each entry its own source; onTick then copies the volumes held by
 * Korvo_UI_Manager onto those sources, so a changed setting is heard from the next tick.
 */
#include "audio/AudioManager.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace Korvo::Audio {

namespace {
// The scene of the build list whose load starts the background clip.
constexpr int kBackgroundMusicScene = 1;
}  // namespace

void AudioManager::Sound::fields(engine::Fields<Sound>& f) {
    f.field("name", &Sound::name);
    f.field("clip", &Sound::clip);
    f.field("volume", &Sound::volume);
    f.field("pitch", &Sound::pitch);
    f.field("loop", &Sound::loop);
    f.field("playOnAwake", &Sound::playOnAwake);
    f.field("musicEffect", &Sound::musicEffect);
    f.field("soundEffect", &Sound::soundEffect);
}

void AudioManager::Sound::SetSource(std::shared_ptr<engine::AudioSource> s) {
    source = std::move(s);
    if (source) source->setClip(clip);
}

void AudioManager::Sound::Play() {
    if (source) source->play();
}

void AudioManager::fields(engine::Fields<AudioManager>& f) {
    f.field("sounds", &AudioManager::sounds);
    f.op("allTracks_gameOn", &AudioManager::allTracks_gameOn);
}

void AudioManager::onCreate() {
    entity().keepAcrossLoads();
    // An instance that is no longer alive does not count, so a new manager can take its place.
    if (instance.alive() && instance.get() != this) {
        // A later scene's copy: it goes at the end of the frame, and makes no
        // sources meanwhile, so its clips never play over the live ones.
        scene().destroy(entity());
        return;
    }
    instance = this;
    makeSources();
}

void AudioManager::makeSources() {
    engine::AudioSystem& audio = scene().audio();
    for (Sound& s : sounds) {
        s.SetSource(std::make_shared<engine::AudioSource>(audio.createSource()));
        s.source->setPitch(s.pitch);
        s.source->setLoop(s.loop);
    }
    // Volumes are set before the playOnAwake sounds start, so their first moment already follows
    // the player's settings.
    applyVolumes();
    for (Sound& s : sounds)
        if (s.playOnAwake) s.Play();
}

void AudioManager::applyVolumes() {
    using UI::Korvo_UI_Manager;
    for (Sound& s : sounds) {
        if (!s.source) continue;
        // An entry flagged as both follows the sound volume; one with neither flag is left as it
        // is. Sound 0.5 with master 0.5 gives 0.25.
        if (s.soundEffect) s.source->setVolume(Korvo_UI_Manager::soundVolume * Korvo_UI_Manager::masterVolume);
        else if (s.musicEffect) s.source->setVolume(Korvo_UI_Manager::musicVolume * Korvo_UI_Manager::masterVolume);
    }
}

void AudioManager::onTick(float) { applyVolumes(); }

void AudioManager::onSceneLoaded(const std::string&) {
    // A duplicate waiting to be destroyed has no sources and must not answer for the live manager.
    if (instance.get() != this) return;
    if (scene().activeBuildIndex() == kBackgroundMusicScene) Play("Background_Music");
}

void AudioManager::Play(const std::string& name) {
    for (Sound& s : sounds) {
        // The first entry with the name wins; a later one sharing it cannot be reached here.
        if (s.name != name) continue;
        s.Play();
        return;
    }
    engine::log::warn("Sound {} does not exist!", name);
}

}  // namespace Korvo::Audio
