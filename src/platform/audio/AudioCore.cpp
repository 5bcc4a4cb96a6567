/*
 * Turns the ids held by handles into voices in the mixer. Event instances and clip sources are
 * records in two maps, numbered by one shared counter, and a record remembers the id of the voice
 * it started last; the voice itself belongs to the mixer. Starting builds a new voice from the
 * record, while later changes go into the record and then to the voice, if the mixer still finds
 * it. Once the backend is attached, calls to the mixer are made under MixerLock, and the backend
 * is told what was asked after that lock is let go.
 */
#include "platform/audio/AudioCore.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/MusicVoice.hpp"
#include "platform/audio/SampleVoice.hpp"
#include "platform/services/Log.hpp"

namespace engine::audio {
namespace {

struct BusPath {
    std::string_view path;
    BusId id;
};
// A bus's position in this table is the index that busIndex() hands out and the volume methods
// take: "bus:/Master/Music" is 1.
constexpr std::array<BusPath, 3> kBuses = {{
    {"bus:/Master", BusId::Master},
    {"bus:/Master/Music", BusId::Music},
    {"bus:/Master/SFX", BusId::Sfx},
}};

constexpr std::string_view kMusicFolder = "event:/Music/";

// With 0 as its start, rfind() tests only the beginning of the path, so a music folder further
// along does not count.
VoiceGroup groupFor(std::string_view resolvedPath) {
    return resolvedPath.rfind(kMusicFolder, 0) == 0 ? VoiceGroup::Music : VoiceGroup::Sfx;
}

}  // namespace

// The backend must not be null. It gets the mixer's address, so this object has to stay where it
// is, which the deleted copies ensure.
AudioCore::AudioCore(SoundBank bank, std::unique_ptr<AudioBackend> backend)
    : library_(std::move(bank)), backend_(std::move(backend)) {
    backend_->attach(mixer_);
}

// Detaching comes first, while the mixer still exists; the members are destroyed after this body.
AudioCore::~AudioCore() { backend_->detach(); }

// The whole message is the key, so two unknown events give one warning each, however often they
// are asked for.
void AudioCore::warnOnce(const std::string& what) {
    if (warned_.insert(what).second) log::warn("audio: {}", what);
}

void AudioCore::record(AudioRecord::Kind kind, std::string path, std::string name, float value) {
    backend_->record({kind, std::move(path), std::move(name), value});
}

// --- event instances ---------------------------------------------------------

AudioCore::Instance* AudioCore::instance(Id id) {
    // A released instance stays in the map until its sound ends but reads as missing here, so its
    // id can no longer start, stop or change anything.
    const auto it = instances_.find(id);
    return it != instances_.end() && !it->second.released ? &it->second : nullptr;
}

// The cast only shares the lookup above, which changes nothing.
const AudioCore::Instance* AudioCore::instance(Id id) const { return const_cast<AudioCore*>(this)->instance(id); }

// Music is marked by a null `sound`, which the other methods test for, and gets one value per
// recipe parameter. Any other path needs a sound from the library; without one the result is 0,
// the id that means none.
AudioCore::Id AudioCore::createInstance(std::string_view path) {
    const SoundBank& bank = library_.bank();
    Instance created;
    created.path = std::string(path);
    if (bank.isMusic(path) && library_.music()) {
        for (const MusicParameter& p : library_.music()->recipe.parameters) created.values.push_back(p.initial);
    } else {
        created.sound = library_.event(path);
        if (created.sound == nullptr) {
            warnOnce("no sound event \"" + created.path + "\" in the sound bank");
            return 0;
        }
    }
    // Sweeping here as well keeps released instances from piling up when many are made between two
    // updates.
    forgetEnded();
    const Id id = nextId_++;
    instances_.emplace(id, std::move(created));
    return id;
}

bool AudioCore::instanceValid(Id id) const { return instance(id) != nullptr; }

std::string AudioCore::instancePath(Id id) const {
    const Instance* i = instance(id);
    return i != nullptr ? i->path : std::string();
}

// The group is judged by the path the bank resolves to, not by the one the game gave.
std::unique_ptr<Voice> AudioCore::voiceFor(const Instance& i) const {
    if (i.sound == nullptr) return std::make_unique<MusicVoice>(library_.music(), i.values);
    const VoiceGroup group = groupFor(library_.bank().resolve(i.path));
    return std::make_unique<SampleVoice>(i.sound->samples, group, i.sound->loop, i.sound->fadeIn);
}

// Starting a playing instance starts it again from the top.
void AudioCore::start(Id id) {
    Instance* i = instance(id);
    if (i == nullptr) return;
    // A device mixes on its own thread: the music is made here, before its
    // voice is handed over. Without one, the first mix asked for makes it.
    if (i->sound == nullptr && backend_->hasDevice()) library_.music()->themes();
    {
        MixerLock lock(*backend_);
        // The old voice is cut without a fade before its id is overwritten, since afterwards this
        // instance could no longer reach it. The new voice takes the values in the record,
        // including parameters set before the start.
        if (Voice* old = mixer_.find(i->voice)) old->stop(0);
        i->voice = mixer_.add(voiceFor(*i));
    }
    record(AudioRecord::Kind::Start, i->path);
}

void AudioCore::stop(Id id, bool allowFadeOut) {
    Instance* i = instance(id);
    if (i == nullptr) return;
    // No fade when it is not allowed; otherwise the event's own fade-out time, or the recipe's for
    // the music.
    const float fade = !allowFadeOut ? 0.0f : i->sound != nullptr ? i->sound->fadeOut : library_.music()->recipe.fadeOut;
    {
        MixerLock lock(*backend_);
        if (Voice* voice = mixer_.find(i->voice)) voice->stop(fade);
    }
    // Noted even when there was no voice left to stop.
    record(AudioRecord::Kind::Stop, i->path, {}, allowFadeOut ? 1.0f : 0.0f);
}

// Only marks the instance. If it is still sounding it plays on, and a later sweep removes it;
// otherwise forgetEnded() may erase it right here, so the pointer must not be used after that
// call.
void AudioCore::release(Id id) {
    if (Instance* i = instance(id)) i->released = true;
    forgetEnded();
}

bool AudioCore::isPlaying(Id id) const {
    const Instance* i = instance(id);
    if (i == nullptr) return false;
    MixerLock lock(*backend_);
    return mixer_.playing(i->voice);
}

// The index fits both the recipe's list and an instance's `values`, because createInstance() fills
// the values in the recipe's order.
int AudioCore::parameterIndex(std::string_view name) const {
    if (!library_.music()) return -1;
    const auto& parameters = library_.music()->recipe.parameters;
    for (std::size_t p = 0; p < parameters.size(); ++p)
        if (parameters[p].name == name) return static_cast<int>(p);
    return -1;
}

void AudioCore::setParameter(Id id, std::string_view name, float value) {
    Instance* i = instance(id);
    if (i == nullptr) return;
    // Sound effects have no parameters, so any name gives -1 for them.
    const int p = i->sound == nullptr ? parameterIndex(name) : -1;
    if (p < 0 || !std::isfinite(value)) {
        warnOnce("event \"" + i->path + "\" has no parameter \"" + std::string(name) + "\"");
        return;
    }
    // Kept in the record even when nothing plays, so the next start() passes it on.
    i->values[static_cast<std::size_t>(p)] = value;
    {
        MixerLock lock(*backend_);
        // The cast of a null pointer is null, so a voice that has gone is skipped without a test
        // of its own.
        if (auto* music = dynamic_cast<MusicVoice*>(mixer_.find(i->voice)))
            music->setParameter(library_.music()->recipe.parameters[static_cast<std::size_t>(p)].role, value);
    }
    record(AudioRecord::Kind::Parameter, i->path, std::string(name), value);
}

// Answers from the record, not from the voice. Effects, unknown names and invalid ids read as 0.
float AudioCore::parameter(Id id, std::string_view name) const {
    const Instance* i = instance(id);
    if (i == nullptr || i->sound != nullptr) return 0;
    const int p = parameterIndex(name);
    return p >= 0 ? i->values[static_cast<std::size_t>(p)] : 0.0f;
}

// --- buses ---------------------------------------------------------------------

int AudioCore::busIndex(std::string_view path) {
    for (std::size_t b = 0; b < kBuses.size(); ++b)
        if (kBuses[b].path == path) return static_cast<int>(b);
    warnOnce("no bus \"" + std::string(path) + "\"");
    return -1;
}

void AudioCore::setBusVolume(int bus, float volume) {
    if (bus < 0 || bus >= static_cast<int>(kBuses.size()) || !std::isfinite(volume)) return;
    const BusPath& b = kBuses[static_cast<std::size_t>(bus)];
    {
        MixerLock lock(*backend_);
        mixer_.setVolume(b.id, volume);
    }
    // The note holds the volume limited to 0..1, so a request for 1.5 is noted as 1.
    record(AudioRecord::Kind::BusVolume, std::string(b.path), {}, std::clamp(volume, 0.0f, 1.0f));
}

float AudioCore::busVolume(int bus) const {
    if (bus < 0 || bus >= static_cast<int>(kBuses.size())) return 0;
    MixerLock lock(*backend_);
    return mixer_.volume(kBuses[static_cast<std::size_t>(bus)].id);
}

// --- sources -------------------------------------------------------------------

AudioCore::Source* AudioCore::source(Id id) {
    const auto it = sources_.find(id);
    return it != sources_.end() ? &it->second : nullptr;
}

const AudioCore::Source* AudioCore::source(Id id) const { return const_cast<AudioCore*>(this)->source(id); }

AudioCore::Id AudioCore::createSource() {
    const Id id = nextId_++;
    sources_.emplace(id, Source{});
    return id;
}

// The voice must be stopped first: it lives in the mixer and would play on after its source is
// erased, with no id left to reach it.
void AudioCore::destroySource(Id id) {
    stopSource(id);
    sources_.erase(id);
}

// A voice already playing keeps the old clip; the new one is heard from the next playSource(). An
// unknown name is still stored, and clip() returns it.
void AudioCore::setClip(Id id, std::string_view clip) {
    Source* s = source(id);
    if (s == nullptr) return;
    s->clip = std::string(clip);
    s->sound = nullptr;  // synthesised when first played
    if (!library_.bank().hasClip(clip)) warnOnce("no clip \"" + s->clip + "\" in the sound bank");
}

std::string AudioCore::clip(Id id) const {
    const Source* s = source(id);
    return s != nullptr ? s->clip : std::string();
}

// The pitch is stored for later plays and also given to the voice now playing. A value that is not
// finite changes neither.
void AudioCore::setPitch(Id id, float pitch) {
    Source* s = source(id);
    if (s == nullptr || !std::isfinite(pitch)) return;
    s->pitch = pitch;
    MixerLock lock(*backend_);
    if (auto* voice = dynamic_cast<SampleVoice*>(mixer_.find(s->voice))) voice->setPitch(pitch);
}

float AudioCore::pitch(Id id) const {
    const Source* s = source(id);
    return s != nullptr ? s->pitch : 1.0f;
}

void AudioCore::setLoop(Id id, bool loop) {
    Source* s = source(id);
    if (s == nullptr) return;
    s->loop = loop;
    MixerLock lock(*backend_);
    if (auto* voice = dynamic_cast<SampleVoice*>(mixer_.find(s->voice))) voice->setLoop(loop);
}

bool AudioCore::loop(Id id) const {
    const Source* s = source(id);
    return s != nullptr && s->loop;
}

void AudioCore::setVolume(Id id, float volume) {
    Source* s = source(id);
    if (s == nullptr || !std::isfinite(volume)) return;
    // Clamping alone would let a NaN through, hence the finite test above. A volume of 1.5 is
    // stored as 1.
    s->volume = std::clamp(volume, 0.0f, 1.0f);
    MixerLock lock(*backend_);
    if (Voice* voice = mixer_.find(s->voice)) voice->setVolume(s->volume);
}

float AudioCore::volume(Id id) const {
    const Source* s = source(id);
    return s != nullptr ? s->volume : 0.0f;
}

void AudioCore::playSource(Id id) {
    Source* s = source(id);
    if (s == nullptr) return;
    // Looked up on the first play and then kept until setClip() clears it, so repeated plays skip
    // the library.
    if (s->sound == nullptr) s->sound = library_.clip(s->clip);
    if (s->sound == nullptr) return;
    {
        MixerLock lock(*backend_);
        if (Voice* old = mixer_.find(s->voice)) old->stop(0);
        auto voice = std::make_unique<SampleVoice>(s->sound->samples, VoiceGroup::Direct, s->loop, s->sound->fadeIn);
        // Pitch and volume are set before the mixer gets the voice, so no block is mixed without
        // them.
        voice->setPitch(s->pitch);
        voice->jumpVolume(s->volume);
        s->voice = mixer_.add(std::move(voice));
    }
    record(AudioRecord::Kind::ClipStart, s->clip);
}

void AudioCore::stopSource(Id id) {
    Source* s = source(id);
    // A voice id of 0 means nothing was played since the last stop, so a second stop leaves no
    // second note. A clip that ran out by itself still has its id, and stopping it is noted.
    if (s == nullptr || s->voice == 0) return;
    {
        MixerLock lock(*backend_);
        if (Voice* voice = mixer_.find(s->voice)) voice->stop(0);
    }
    s->voice = 0;
    record(AudioRecord::Kind::ClipStop, s->clip);
}

bool AudioCore::sourcePlaying(Id id) const {
    const Source* s = source(id);
    if (s == nullptr) return false;
    MixerLock lock(*backend_);
    return mixer_.playing(s->voice);
}

// --- housekeeping ----------------------------------------------------------------

void AudioCore::update(double seconds) {
    {
        // This scope closes before forgetEnded(), which takes the lock itself.
        MixerLock lock(*backend_);
        backend_->advance(seconds);
    }
    forgetEnded();
}

// Released instances go once their sound has ended; ended voices leave the mixer.
void AudioCore::forgetEnded() {
    MixerLock lock(*backend_);
    mixer_.reap();
    for (auto it = instances_.begin(); it != instances_.end();) {
        // Instances not yet released stay even when silent, because the game may start them again.
        // erase() returns the next position, so the loop steps forward only when nothing was
        // removed.
        if (it->second.released && !mixer_.playing(it->second.voice)) it = instances_.erase(it);
        else ++it;
    }
}

}  // namespace engine::audio
