/*
 * Turns the bank's music object into a MusicRecipe, checking values as it goes down through
 * parameters, themes, tracks and echoes. A bad value ends in the reader's failField(), which does
 * not return, so the code after a check can rely on it. Scope objects add to the place named in
 * messages while they live, which is why they open before the fields they should describe. Checks
 * that compare entries with each other use the ones already collected.
 */
#include "platform/audio/MusicRecipeReader.hpp"

#include <algorithm>

#include "platform/audio/AudioFormat.hpp"
#include "platform/audio/SoundRecipeReader.hpp"

namespace engine::audio {
namespace {

EchoRecipe readEcho(BankReader& reader, const Json& v) {
    BankReader::Scope scope(reader, "echo");
    reader.object(v, "an echo");
    reader.onlyKeys(v, {"beats", "feedback", "mix"});
    EchoRecipe echo;
    // Required, and never 0, because 0 beats means no echo; that is reached only by leaving the
    // whole echo out.
    echo.beats = reader.requiredNumber(v, "beats", 0.0625f, 8);
    // The limit stays below 1 so that each repeat is quieter than the last and the echo dies away.
    echo.feedback = reader.number(v, "feedback", 0.4f, 0, 0.9f);
    echo.mix = reader.number(v, "mix", 0.4f, 0, 1);
    return echo;
}

// Tones and Scale take digits, Chord and Hit take 'x' or 'X'; holds and rests suit all four. So
// "0-2." passes for Tones and fails for Chord at step 1, counted from 1 in the message.
void checkPattern(BankReader& reader, const std::string& pattern, TrackRecipe::Play play) {
    if (pattern.empty()) reader.failField("pattern", "expected a non-empty string of steps");
    const bool pitched = play == TrackRecipe::Play::Tones || play == TrackRecipe::Play::Scale;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool digit = c >= '0' && c <= '9';
        const bool ok = c == '.' || c == '-' || (pitched ? digit : (c == 'x' || c == 'X'));
        if (!ok)
            reader.failField("pattern", std::string("step ") + std::to_string(i + 1) + " is '" + c + "'; expected " +
                                            (pitched ? "a digit" : "'x' or 'X'") + ", '-' (hold) or '.' (rest)");
    }
    // Only a pattern made entirely of holds is refused here. A leading '-' passes if another
    // character follows, as in "--0-": the pattern repeats, so it can hold a note from the round
    // before. Reading pattern[0] relies on the empty check above.
    if (pattern[0] == '-' && pattern.find_first_not_of('-') == std::string::npos)
        reader.failField("pattern", "holds a note that never starts");
}

TrackRecipe readTrack(BankReader& reader, const Json& v) {
    reader.object(v, "a track");
    reader.onlyKeys(v, {"name", "stem", "play", "octave", "pattern", "gate", "pan", "gain", "instrument", "echo"});
    TrackRecipe track;
    track.name = reader.text(v, "name", "");
    // Opened once the name is known, so that later messages about this track carry it.
    BankReader::Scope named(reader, "\"" + track.name + "\"");
    // The index is cast straight to the enum, so the names here and for "play" must stay in the
    // order of the enumerators: "hit" is index 3, Play::Hit. An absent "play" gives 1, Tones.
    track.stem = static_cast<TrackRecipe::Stem>(reader.choice(v, "stem", {"calm", "drive"}, 0));
    track.play = static_cast<TrackRecipe::Play>(reader.choice(v, "play", {"chord", "tones", "scale", "hit"}, 1));
    track.octave = reader.integer(v, "octave", 0, -4, 4);
    track.pattern = reader.text(v, "pattern", "");
    // Has to come after `play` is read, which decides the characters allowed.
    checkPattern(reader, track.pattern, track.play);
    track.gate = reader.number(v, "gate", 1, 0.05f, 1);
    track.pan = reader.number(v, "pan", 0, -1, 1);
    track.gain = reader.number(v, "gain", 1, 0, 4);
    if (v.contains("echo")) track.echo = readEcho(reader, v["echo"]);
    if (!v.contains("instrument")) reader.failField("instrument", "missing; expected a non-empty list of layers");
    const LayerUse use = track.play == TrackRecipe::Play::Hit ? LayerUse::OneShot : LayerUse::Instrument;
    // Opened after the check for a missing field, whose message already names "instrument"; from
    // here on it places errors inside the layers.
    BankReader::Scope instrument(reader, "instrument");
    track.instrument = readLayers(reader, v["instrument"], use, track.name);
    return track;
}

ThemeRecipe readTheme(BankReader& reader, const Json& v) {
    reader.object(v, "a theme");
    reader.onlyKeys(v, {"name", "level", "tempo", "root", "scale", "chords", "tracks"});
    ThemeRecipe theme;
    theme.name = reader.text(v, "name", "");
    BankReader::Scope named(reader, "\"" + theme.name + "\"");
    theme.level = reader.requiredNumber(v, "level", -100, 100);
    theme.tempo = reader.requiredNumber(v, "tempo", 30, 300);
    theme.root = reader.integer(v, "root", theme.root, 12, 96);
    theme.scale = reader.integers(v, "scale", 0, 11);
    // Both tests together demand strictly rising values: [0, 7, 3] fails the first, while [0, 3,
    // 3, 7] is sorted and fails only the second.
    if (!std::is_sorted(theme.scale.begin(), theme.scale.end()) ||
        std::adjacent_find(theme.scale.begin(), theme.scale.end()) != theme.scale.end())
        reader.failField("scale", "expected rising semitones within the octave, such as [0, 2, 3, 5, 7, 8, 10]");
    theme.chords = reader.integers(v, "chords", -14, 14);
    // Null stands for an absent key, so one message covers a list that is missing, of the wrong
    // type or empty.
    const Json* tracks = v.contains("tracks") ? &v["tracks"] : nullptr;
    if (tracks == nullptr || !tracks->is_array() || tracks->empty())
        reader.failField("tracks", "expected a non-empty list of tracks");
    for (size_t i = 0; i < tracks->size(); ++i) {
        BankReader::Scope scope(reader, "track " + std::to_string(i + 1));
        theme.tracks.push_back(readTrack(reader, (*tracks)[i]));
    }
    return theme;
}

MusicParameter readParameter(BankReader& reader, const std::string& name, const Json& v) {
    BankReader::Scope scope(reader, "parameter \"" + name + "\"");
    reader.object(v, "a parameter");
    reader.onlyKeys(v, {"role", "initial"});
    MusicParameter p;
    p.name = name;
    // The fallback -1 lies outside the list, so an absent role is not mistaken for "drive", index
    // 0.
    const int role = reader.choice(v, "role", {"drive", "theme", "muffle"}, -1);
    if (role < 0) reader.failField("role", "missing; expected one of drive, theme, muffle");
    p.role = static_cast<MusicRole>(role);
    p.initial = reader.number(v, "initial", 0, -100, 100);
    return p;
}

void readParameters(BankReader& reader, const Json& v, MusicRecipe& music) {
    if (!v.is_object()) reader.failField("parameters", "expected an object of parameters by name");
    for (auto it = v.begin(); it != v.end(); ++it) {
        MusicParameter p = readParameter(reader, it.key(), it.value());
        // Compares with the parameters read so far, so a clash shows when its second member
        // arrives. Each role is used at most once, which limits the music to three parameters.
        for (const MusicParameter& other : music.parameters)
            if (other.role == p.role) reader.failField("parameters", "\"" + it.key() + "\" and \"" + other.name + "\" have the same role");
        music.parameters.push_back(p);
    }
}

// Takes each pair once, with j below i. The level is what selects a theme, so two equal ones could
// not be told apart: levels 0, 1, 1 fail at i = 2, j = 1.
void checkThemes(BankReader& reader, const MusicRecipe& music) {
    for (size_t i = 0; i < music.themes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (music.themes[i].level == music.themes[j].level)
                reader.failField("themes", "themes \"" + music.themes[j].name + "\" and \"" + music.themes[i].name +
                                               "\" have the same level");
}

}  // namespace

MusicRecipe readMusic(BankReader& reader, const Json& v) {
    BankReader::Scope scope(reader, "music");
    reader.object(v, "the music");
    reader.onlyKeys(v, {"event", "parameters", "gain", "fadeIn", "fadeOut", "themeFade", "driveFade", "muffleFade",
                        "mutedCutoff", "mutedGain", "themes"});
    MusicRecipe music;
    music.event = reader.text(v, "event", "");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // An absent event reads as "" and fails here too.
    if (music.event.rfind("event:/", 0) != 0) reader.failField("event", "expected an event path such as \"event:/Music/Theme\"");
    if (v.contains("parameters")) readParameters(reader, v["parameters"], music);
    // The fallbacks from here on are the values MusicRecipe starts with, so those defaults are
    // kept in one place.
    music.gain = reader.number(v, "gain", music.gain, 0, 4);
    music.fadeIn = reader.number(v, "fadeIn", music.fadeIn, 0, 30);
    music.fadeOut = reader.number(v, "fadeOut", music.fadeOut, 0, 30);
    music.themeFade = reader.number(v, "themeFade", music.themeFade, 0, 30);
    music.driveFade = reader.number(v, "driveFade", music.driveFade, 0, 30);
    music.muffleFade = reader.number(v, "muffleFade", music.muffleFade, 0, 30);
    // The upper limit, 21600 Hz at 48 kHz, keeps the cutoff below half the sample rate.
    music.mutedCutoff = reader.number(v, "mutedCutoff", music.mutedCutoff, 20, kSampleRate * 0.45f);
    music.mutedGain = reader.number(v, "mutedGain", music.mutedGain, 0, 1);
    const Json* themes = v.contains("themes") ? &v["themes"] : nullptr;
    if (themes == nullptr || !themes->is_array() || themes->empty()) reader.failField("themes", "expected a non-empty list of themes");
    for (size_t i = 0; i < themes->size(); ++i) {
        BankReader::Scope theme(reader, "theme " + std::to_string(i + 1));
        music.themes.push_back(readTheme(reader, (*themes)[i]));
    }
    // Runs last because it needs the levels of all themes.
    checkThemes(reader, music);
    return music;
}

}  // namespace engine::audio
