// The sound bank as shipped, and what a broken bank says about itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.hpp"
#include "platform/audio/SoundLibrary.hpp"
#include "platform/data/DataError.hpp"
#include "platform/store/StoreTestSupport.hpp"
#include "support/GameSounds.hpp"

#include "platform/audio/AudioMeasures.hpp"

namespace {

using engine::DataError;
using engine::audio::SoundBank;
using engine::audio::SoundLibrary;

// QUIMBLY_DATA_DIR is a macro and has to be defined as a string for this file to compile.
const std::string kBankPath = std::string(QUIMBLY_DATA_DIR) + "/audio/bank.json";


// Effects the player controller holds and stops: they must keep sounding until stopped.
const std::vector<std::string> kHeldLoops = {
    "event:/General SFX/Powerup SFX/Jetpack_Thrust",
    "event:/General SFX/Powerup SFX/Shield",
    "event:/General SFX/Powerup SFX/Magnet",
    "event:/General SFX/Powerup SFX/Ghost",
};

TEST(AudioBank, ShippedBankHasEverySoundTheGamePlays) {
    const SoundBank bank = SoundBank::load(kBankPath);
    for (const std::string& path : quimbly::test::allGameSounds()) EXPECT_TRUE(bank.hasEvent(path)) << path;
    EXPECT_TRUE(bank.isMusic("event:/Music/All_Tracks"));
    for (const char* clip : {"Background_Music", "UI_Back"}) EXPECT_TRUE(bank.hasClip(clip)) << clip;
    for (const std::string& path : kHeldLoops) {
        // The ASSERT comes before at(), which would throw on a missing path and end the test
        // without naming the sound.
        ASSERT_TRUE(bank.events.count(path)) << path;
        EXPECT_TRUE(bank.events.at(path).loop) << path;
    }
    // Reading through an empty optional is undefined, so the test has to stop here if the bank has
    // no music.
    ASSERT_TRUE(bank.music.has_value());
    std::vector<std::string> names;
    for (const auto& p : bank.music->parameters) names.push_back(p.name);
    // Comparing whole vectors checks the order of the parameters as well as their names, and fails
    // on an extra one.
    EXPECT_EQ(names, (std::vector<std::string>{"gameOn", "levelSelect", "isPaused"}));
    EXPECT_EQ(bank.music->themes.size(), 3u);
}

// Every recipe must make a sound that is heard and does not clip.
TEST(AudioBank, EveryShippedSoundRendersAudibleAndUnclipped) {
    const SoundLibrary library(SoundBank::load(kBankPath));
    // The peak of an empty buffer is 0, so a sound that renders to nothing fails the lower limit
    // too. A peak of exactly 1.0 still passes.
    auto check = [](const std::string& name, const std::vector<float>& samples) {
        EXPECT_GT(audiotest::peak(samples), 0.05f) << name;
        EXPECT_LE(audiotest::peak(samples), 1.0f) << name;
    };
    // The loops walk the bank's own tables, so a sound added to the shipped file is covered
    // without a change here.
    for (const auto& [path, recipe] : library.bank().events) check(path, library.event(path)->samples->samples);
    for (const auto& [name, recipe] : library.bank().clips) check(name, library.clip(name)->samples->samples);
    ASSERT_TRUE(library.music());
    for (const auto& theme : library.music()->themes()) {
        check("calm stem", theme.calm.samples);
        check("drive stem", theme.drive.samples);
        // The peaks would not show a stem that was cut short, so the lengths of the pair are
        // compared as well.
        EXPECT_EQ(theme.calm.frames(), theme.drive.frames());
    }
}

TEST(AudioBank, MissingFileIsAClearError) {
    try {
        SoundBank::load("/nonexistent/bank.json");
        // Without this line a load that succeeds would pass the test. An exception of another type
        // is not caught below and fails the test as well.
        FAIL() << "loaded a file that does not exist";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/bank.json: cannot read"), std::string::npos) << e.what();
    }
}

// Once read with every check, the same bytes are read again without the
// watch for keys written twice and come out the same; changed bytes are
// checked in full again, so a key written twice is still refused.
TEST(AudioBank, ABankCheckedOnceLeavesAMarkAndAChangedOneIsCheckedAgain) {
    engine::test::TempDir dir;
    const auto file = dir.path() / "bank.json";
    // The test never creates the cache folder itself, so the load has to make it before it can
    // leave the mark there.
    const auto mark = dir.path() / "cache" / "bank-checked";
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // load that follows reads the complete text. Truncating removes what is left of a longer
    // earlier bank.
    const auto write = [&](const std::string& text) { std::ofstream(file, std::ios::trunc) << text; };
    const std::string good = R"({"events": {"event:/A": {"layers": [{"wave": "sine", "freq": 440}]}}})";
    write(good);
    const SoundBank first = SoundBank::load(file.string(), mark);
    ASSERT_TRUE(std::filesystem::exists(mark));
    // The bytes and the mark are both unchanged here, so this is the shorter read, and it must
    // still yield the same event.
    const SoundBank second = SoundBank::load(file.string(), mark);
    EXPECT_EQ(second.events.size(), first.events.size());
    EXPECT_EQ(second.events.count("event:/A"), 1u);

    write(R"({"events": {"event:/A": {"layers": [{"wave": "sine", "freq": 440}]}, "events": {}}})");
    EXPECT_THROW(SoundBank::load(file.string(), mark), DataError) << "a key written twice, in bytes never checked";
    // A refused bank in between must not spoil the mark in a way that keeps good bytes from
    // loading.
    write(good);
    EXPECT_NO_THROW(SoundBank::load(file.string(), mark));
}

// The name also becomes the end of the test's name, so googletest needs it to be unique and made
// of letters, digits or underscores.
struct BrokenBank {
    const char* name;
    std::string json;
    std::vector<std::string> saying;  // every piece must be in the message
};

// Googletest finds this through the namespace of BrokenBank, so the two must stay together.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenBank& c, std::ostream* out) { *out << c.name; }

// The parameter is one BrokenBank, so a new case needs only a new entry in the list further down.
class AudioBankBroken : public testing::TestWithParam<BrokenBank> {};

TEST_P(AudioBankBroken, FailsNamingTheEntryAndField) {
    const BrokenBank& c = GetParam();
    try {
        // parse() takes the text itself and a name to put in its messages, so these cases need no
        // file on disk.
        SoundBank::parse(c.json, "test-bank.json");
        FAIL() << "accepted a broken bank";
    } catch (const DataError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the bank's name.
        EXPECT_EQ(message.rfind("test-bank.json: ", 0), 0u) << message;
        // Each piece is looked for on its own, so their order in the message is free.
        for (const std::string& piece : c.saying) EXPECT_NE(message.find(piece), std::string::npos) << message;
    }
}

// The text stops inside the tracks list. Whoever uses it adds a track and then "]}]}}", which
// closes the tracks, the theme, the themes, the music and the whole bank in that order.
const std::string kMusicHead =
    R"({"music": {"event": "event:/Music/M", "themes": [{"name": "t", "level": 1, "tempo": 120, "scale": [0, 2, 4], "chords": [0], "tracks": [)";

// Each case should have just one thing wrong, or another check could refuse it first with a
// different message. Places in the messages count from 1: in the pattern "0.q." the stray q is
// step 3, and the first layer is layer 1. In "freq": [440, 0] it is the second number, called
// "end", that falls below the minimum of 10. The function at the end names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioBankBroken,
    testing::Values(
        BrokenBank{"InvalidJson", R"({"events": {)", {"invalid JSON at line 1"}},
        BrokenBank{"MisspeltWave", R"({"events": {"event:/A": {"layers": [{"wave": "sqare", "freq": 440}]}}})",
                   {"event \"event:/A\", layer 1, field \"wave\"", "expected one of sine, square, saw, triangle, noise", "\"sqare\""}},
        BrokenBank{"NoLayers", R"({"events": {"event:/A": {"gain": 1}}})", {"event \"event:/A\"", "field \"layers\": missing"}},
        BrokenBank{"UnknownField", R"({"events": {"event:/A": {"layers": [{"wave": "sine", "frequency": 440}]}}})",
                   {"layer 1, field \"frequency\": unknown field"}},
        BrokenBank{"FrequencyOutOfRange", R"({"events": {"event:/A": {"layers": [{"wave": "sine", "freq": [440, 0]}]}}})",
                   {"field \"end\"", "expected a number from 10 to"}},
        BrokenBank{"SustainAboveOne",
                   R"({"events": {"event:/A": {"layers": [{"wave": "sine", "freq": 440, "envelope": {"sustain": 2}}]}}})",
                   {"layer 1, envelope, field \"sustain\": expected a number from 0 to 1, got 2"}},
        BrokenBank{"FilterWithoutType",
                   R"({"events": {"event:/A": {"layers": [{"wave": "noise", "filter": {"cutoff": 500}}]}}})",
                   {"filter, field \"type\": missing"}},
        BrokenBank{"LoopWithEnvelope",
                   R"({"events": {"event:/A": {"loop": true, "length": 1, "layers": [{"wave": "sine", "freq": 440, "envelope": {}}]}}})",
                   {"field \"envelope\"", "looping sound"}},
        BrokenBank{"LoopWithoutLength", R"({"events": {"event:/A": {"loop": true, "layers": [{"wave": "sine", "freq": 440}]}}})",
                   {"event \"event:/A\", field \"length\": missing"}},
        BrokenBank{"PathNotAnEvent", R"({"events": {"sfx/A": {"layers": [{"wave": "sine", "freq": 440}]}}})",
                   {"event \"sfx/A\"", "starts with \"event:/\""}},
        BrokenBank{"AliasToNothing", R"({"aliases": {"event:/B": "event:/Nope"}})", {"alias \"event:/B\"", "\"event:/Nope\", which is not in the bank"}},
        BrokenBank{"PatternWithStrayStep",
                   kMusicHead + R"({"name": "arp", "pattern": "0.q.", "instrument": [{"wave": "sine", "ratio": 1}]}]}]}})",
                   {"music, theme 1, \"t\", track 1, \"arp\", field \"pattern\": step 3 is 'q'"}},
        BrokenBank{"InstrumentInHz",
                   kMusicHead + R"({"name": "arp", "pattern": "0...", "instrument": [{"wave": "sine", "freq": 440}]}]}]}})",
                   {"instrument, layer 1, field \"freq\"", "sets \"ratio\""}},
        BrokenBank{"TwoParametersOneRole",
                   R"({"music": {"event": "event:/Music/M", "parameters": {"a": {"role": "drive"}, "b": {"role": "drive"}}}})",
                   {"\"b\" and \"a\" have the same role"}}),
    [](const testing::TestParamInfo<BrokenBank>& info) { return std::string(info.param.name); });

}  // namespace
