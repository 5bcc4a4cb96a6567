/*
 * Writes a small sound bank as JSON text from a list of event paths, parses it and puts a headless
 * audio system built on it into the test game. The queries then read that system's record of
 * starts, stops and parameter changes. They scan from a mark that forget() moves to the record's
 * end, so earlier entries stay in the record but no longer count.
 */
#include "support/SoundLog.hpp"

namespace quimbly::test {

namespace {

constexpr const char* kMusicEvent = R"("music": {
    "event": "event:/Music/All_Tracks",
    "parameters": {"gameOn": {"role": "drive", "initial": 0}, "levelSelect": {"role": "theme", "initial": 1},
                   "isPaused": {"role": "muffle", "initial": 0}},
    "themes": [ {"name": "one", "level": 1, "tempo": 240, "scale": [0, 2, 4, 5, 7, 9, 11], "chords": [0],
                 "tracks": [{"pattern": "0...", "instrument": [{"wave": "sine", "ratio": 1}]}]} ] })";

// A short beep for every path.
std::string bankOf(const std::vector<std::string>& paths, SoundLog::Music music) {
    std::string events;
    for (const std::string& path : paths) {
        if (!events.empty()) events += ",";
        events += "\"" + path + R"(": {"gain": 0.5, "layers": [{"wave": "sine", "freq": 440,
                  "envelope": {"attack": 0.001, "decay": 0.01, "sustain": 0, "release": 0.01}}]})";
    }
    // The music section brings its own comma, so the text is valid with and without it; an empty
    // path list gives an empty "events" object.
    const std::string head = music == SoundLog::Music::With ? std::string(kMusicEvent) + ", " : std::string();
    return "{" + head + "\"events\": {" + events + "}}";
}

}  // namespace

SoundLog::SoundLog(TestGame& game, const std::vector<std::string>& paths, Music music) {
    game.game().replaceAudio(engine::AudioSystem::headless(engine::audio::SoundBank::parse(bankOf(paths, music), "test bank")));
    // Taken after the replacement, so that the log reads the system the game now plays on.
    system_ = &game.game().audio();
}

int SoundLog::count(engine::AudioRecord::Kind kind, const std::string& path) const {
    int n = 0;
    for (size_t i = from_; i < records().size(); ++i)
        if (records()[i].kind == kind && records()[i].path == path) ++n;
    return n;
}

int SoundLog::startedAny() const {
    int n = 0;
    for (size_t i = from_; i < records().size(); ++i)
        if (records()[i].kind == engine::AudioRecord::Kind::Start && records()[i].path != kMusicPath) ++n;
    return n;
}

float SoundLog::musicParameter(const std::string& name) const {
    float value = -1;
    // Runs on past a match, so a later value replaces an earlier one: after 0 and then 1 the
    // answer is 1. After forget() the answer is -1 again until the next change.
    for (size_t i = from_; i < records().size(); ++i)
        if (records()[i].kind == engine::AudioRecord::Kind::Parameter && records()[i].name == name) value = records()[i].value;
    return value;
}

}  // namespace quimbly::test
