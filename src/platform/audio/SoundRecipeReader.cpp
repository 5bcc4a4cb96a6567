/*
 * Reads the layers of a sound from JSON into recipes, checking keys and ranges on the way.
 * readSound() decides between a loop and a one-shot and hands that choice to readLayers(), which
 * reads each layer under its own scope with a seed derived from the owner's name. The choice then
 * governs which keys a layer may have and whether its pitch is in Hz or a ratio. Fields that an
 * entry leaves out keep the defaults of the recipe structs.
 */
#include "platform/audio/SoundRecipeReader.hpp"

#include "platform/audio/AudioFormat.hpp"

namespace engine::audio {
namespace {

// The Nyquist frequency is 0.5 of the sample rate, so this leaves a tenth of that as a margin.
constexpr float kTopFrequency = kSampleRate * 0.45f;  // keep clear of the Nyquist frequency
constexpr float kLongest = 60;                         // seconds: no sound of the game is longer

// Different noise for every layer of every sound, the same on every run.
std::uint32_t seedFor(const std::string& owner, size_t layer) {
    // The bytes of the name are mixed in one by one, then the layer's index, with unsigned
    // arithmetic that wraps by design. Changing this changes the sound of every noise layer
    // without a seed of its own.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : owner) hash = (hash ^ c) * 16777619u;
    hash = (hash ^ static_cast<std::uint32_t>(layer + 1)) * 16777619u;
    return hash == 0 ? 1 : hash;
}

// Each present value is passed as its own default, so {"decay": 0.3} keeps an attack of 0.005, a
// sustain of 0 and a release of 0.05.
EnvelopeRecipe readEnvelope(BankReader& reader, const Json& v) {
    BankReader::Scope scope(reader, "envelope");
    reader.object(v, "an envelope");
    reader.onlyKeys(v, {"attack", "decay", "sustain", "release"});
    EnvelopeRecipe e;
    e.attack = reader.number(v, "attack", e.attack, 0, kLongest);
    e.decay = reader.number(v, "decay", e.decay, 0, kLongest);
    e.sustain = reader.number(v, "sustain", e.sustain, 0, 1);
    e.release = reader.number(v, "release", e.release, 0, kLongest);
    return e;
}

FilterRecipe readFilter(BankReader& reader, const Json& v) {
    BankReader::Scope scope(reader, "filter");
    reader.object(v, "a filter");
    reader.onlyKeys(v, {"type", "cutoff", "q"});
    FilterRecipe f;
    // The -1 marks a missing type, since a filter has no default one.
    const int type = reader.choice(v, "type", {"lowpass", "highpass", "bandpass"}, -1);
    if (type < 0) reader.failField("type", "missing; expected one of lowpass, highpass, bandpass");
    // The choice is an index into the list above, and FilterType has None in front: "lowpass" is 0
    // and becomes 1, Lowpass. The list and the enum must stay in the same order.
    f.type = static_cast<FilterType>(type + 1);
    reader.range(v, "cutoff", 20, kTopFrequency, f.cutoffStart, f.cutoffEnd);
    f.q = reader.number(v, "q", f.q, 0.1f, 30);
    return f;
}

// Serves both vibrato and tremolo, writing straight into the layer's fields. Rate and depth are
// both required; `maxDepth` is 12 semitones for vibrato and 1 for tremolo.
void readModulation(BankReader& reader, const Json& v, const char* what, float maxDepth, float& rate, float& depth) {
    BankReader::Scope scope(reader, what);
    reader.object(v, std::string("a ") + what);
    reader.onlyKeys(v, {"rate", "depth"});
    rate = reader.requiredNumber(v, "rate", 0, 100);
    depth = reader.requiredNumber(v, "depth", 0, maxDepth);
}

// Needs layer.wave to be set already, because noise has a pitch range of its own and may leave the
// pitch out.
void readPitch(BankReader& reader, const Json& v, LayerUse use, LayerRecipe& layer) {
    const bool relative = use == LayerUse::Instrument;
    const char* key = relative ? "ratio" : "freq";
    const char* other = relative ? "freq" : "ratio";
    if (v.contains(other))
        reader.failField(other, relative ? "a music instrument sets \"ratio\" (of the note's pitch), not Hz"
                                         : "only music instruments use \"ratio\"; a sound sets \"freq\" in Hz");
    if (layer.wave == Waveform::Noise && !v.contains(key)) {
        layer.freqStart = layer.freqEnd = 0;  // white noise
        return;
    }
    // Only noise may go down to 0, where its rate means white noise; other waves start at 10 Hz,
    // or at a ratio of 0.01 in an instrument.
    const float low = layer.wave == Waveform::Noise ? 0.0f : (relative ? 0.01f : 10.0f);
    const float high = relative ? 64.0f : kTopFrequency;
    reader.range(v, key, low, high, layer.freqStart, layer.freqEnd);
}

LayerRecipe readLayer(BankReader& reader, const Json& v, LayerUse use, std::uint32_t seed) {
    reader.object(v, "a layer");
    const bool loop = use == LayerUse::Loop;
    // These keys are looked for before onlyKeys() so that the message can explain why a loop
    // refuses them.
    if (loop) {
        for (const char* key : {"delay", "duration", "envelope"})
            if (v.contains(key))
                reader.failField(key, "a looping sound plays its layers at full level all the time: no delay, duration or envelope (use the sound's fadeIn and fadeOut)");
        reader.onlyKeys(v, {"wave", "freq", "sweep", "sweepTime", "duty", "filter", "vibrato", "tremolo", "gain", "seed"});
    } else {
        reader.onlyKeys(v, {"wave", "freq", "ratio", "sweep", "sweepTime", "duty", "delay", "duration", "envelope",
                            "filter", "vibrato", "tremolo", "gain", "seed"});
    }
    LayerRecipe layer;
    const int wave = reader.choice(v, "wave", {"sine", "square", "saw", "triangle", "noise"}, -1);
    if (wave < 0) reader.failField("wave", "missing; expected one of sine, square, saw, triangle, noise");
    // The index is cast directly, so the list of names must follow the order of Waveform; the same
    // holds for Sweep below.
    layer.wave = static_cast<Waveform>(wave);
    readPitch(reader, v, use, layer);
    layer.sweep = static_cast<Sweep>(reader.choice(v, "sweep", {"exp", "linear"}, 0));
    // An exponential sweep moves by a constant factor, which can neither leave 0 nor reach it.
    // Only noise gets this far with a 0: a sweep from 0 to 800 must be linear, while 0 to 0 passes
    // because nothing is swept.
    if (layer.sweep == Sweep::Exponential && layer.freqStart != layer.freqEnd && (layer.freqStart <= 0 || layer.freqEnd <= 0))
        reader.failField("sweep", "an exponential sweep cannot start or end at 0 Hz; use \"linear\"");
    layer.sweepTime = reader.number(v, "sweepTime", 0, 0, kLongest);
    layer.duty = reader.number(v, "duty", layer.duty, 0.05f, 0.95f);
    layer.delay = reader.number(v, "delay", 0, 0, kLongest);
    // The default of -1 lies outside the range a bank may write and marks a missing duration.
    // heldSeconds() then gives attack plus decay, 0.105 s with the default envelope.
    layer.duration = reader.number(v, "duration", -1, 0, kLongest);
    if (v.contains("envelope")) layer.envelope = readEnvelope(reader, v["envelope"]);
    if (v.contains("filter")) layer.filter = readFilter(reader, v["filter"]);
    if (v.contains("vibrato")) readModulation(reader, v["vibrato"], "vibrato", 12, layer.vibratoRate, layer.vibratoDepth);
    if (v.contains("tremolo")) readModulation(reader, v["tremolo"], "tremolo", 1, layer.tremoloRate, layer.tremoloDepth);
    layer.gain = reader.number(v, "gain", 1, 0, 4);
    // The derived seed uses all 32 bits but the reader works with int, so the top bit is dropped:
    // 0x80000005 becomes 5. A seed in the bank takes its place.
    layer.seed = static_cast<std::uint32_t>(reader.integer(v, "seed", static_cast<int>(seed & 0x7fffffff), 1, 0x7fffffff));
    return layer;
}

}  // namespace

// The position in the list goes into the seed, so reordering layers changes the noise of those
// without a seed. Error messages count layers from 1.
std::vector<LayerRecipe> readLayers(BankReader& reader, const Json& layers, LayerUse use, const std::string& owner) {
    if (!layers.is_array() || layers.empty()) reader.failField("layers", "expected a non-empty list of layers");
    std::vector<LayerRecipe> out;
    for (size_t i = 0; i < layers.size(); ++i) {
        BankReader::Scope scope(reader, "layer " + std::to_string(i + 1));
        out.push_back(readLayer(reader, layers[i], use, seedFor(owner, i)));
    }
    return out;
}

SoundRecipe readSound(BankReader& reader, const Json& entry, const std::string& name) {
    reader.object(entry, "a sound");
    reader.onlyKeys(entry, {"layers", "gain", "loop", "length", "fadeIn", "fadeOut"});
    SoundRecipe sound;
    sound.name = name;
    sound.loop = reader.boolean(entry, "loop", false);
    // A loop must give its length, as its layers have no duration to derive one from; a one-shot
    // must not.
    if (sound.loop) sound.length = reader.requiredNumber(entry, "length", 0.05f, kLongest);
    else if (entry.contains("length")) reader.failField("length", "only a looping sound has a length; a one-shot lasts as long as its layers");
    sound.gain = reader.number(entry, "gain", 1, 0, 4);
    sound.fadeIn = reader.number(entry, "fadeIn", 0, 0, kLongest);
    sound.fadeOut = reader.number(entry, "fadeOut", sound.fadeOut, 0, kLongest);
    if (!entry.contains("layers")) reader.failField("layers", "missing; expected a non-empty list of layers");
    // `loop` has to be read before this point, since it selects the rules for the layers.
    sound.layers = readLayers(reader, entry["layers"], sound.loop ? LayerUse::Loop : LayerUse::OneShot, name);
    return sound;
}

}  // namespace engine::audio
