// The rendered music kept between launches: a second start reads what the
// first rendered, and a file of another recipe, or one cut short, is never
// played: the music is rendered afresh and the file made again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/MusicVoice.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/audio/SoundLibrary.hpp"
#include "platform/store/StoreTestSupport.hpp"

namespace {

using engine::audio::SoundBank;
using engine::audio::SoundLibrary;

std::string bankWithTempo(int tempo) {
    return R"({ "music": { "event": "event:/Music/All_Tracks",
        "parameters": {"gameOn": {"role": "drive", "initial": 0}},
        "themes": [ {"name": "one", "level": 1, "tempo": )" + std::to_string(tempo) + R"(, "scale": [0, 2, 4, 5, 7, 9, 11],
                     "chords": [0], "tracks": [{"pattern": "0.2.", "instrument": [{"wave": "saw", "ratio": 1}]}]} ] } })";
}

SoundBank bankOf(int tempo, const std::filesystem::path& cache) {
    SoundBank bank = SoundBank::parse(bankWithTempo(tempo), "test bank");
    bank.musicCacheFile = cache;
    return bank;
}

const std::vector<float>& calmOf(const SoundLibrary& library) { return library.music()->themes().at(0).calm.samples; }

TEST(MusicCache, ASecondStartReadsTheMusicTheFirstRenderedAndAnotherRecipeNeverPlaysIt) {
    engine::test::TempDir dir;
    const std::filesystem::path file = dir.path() / "music-stems.bin";
    const SoundLibrary fresh(SoundBank::parse(bankWithTempo(240), "test bank"));  // no file at all

    const SoundLibrary first(bankOf(240, file));
    EXPECT_EQ(calmOf(first), calmOf(fresh));
    ASSERT_TRUE(std::filesystem::exists(file));
    const SoundLibrary second(bankOf(240, file));
    EXPECT_EQ(calmOf(second), calmOf(fresh)) << "read back as rendered";

    const SoundLibrary other(bankOf(180, file));
    const SoundLibrary otherFresh(SoundBank::parse(bankWithTempo(180), "test bank"));
    EXPECT_EQ(calmOf(other), calmOf(otherFresh)) << "a file of another recipe is not played";

    // Cut short: rendered again, and the file made whole again.
    const auto whole = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, whole / 2);
    const SoundLibrary afterCut(bankOf(180, file));
    EXPECT_EQ(calmOf(afterCut), calmOf(otherFresh));
    EXPECT_EQ(std::filesystem::file_size(file), whole);
    std::ofstream(file, std::ios::trunc) << "not stems";
    EXPECT_EQ(calmOf(SoundLibrary(bankOf(180, file))), calmOf(otherFresh)) << "a file of anything else";
}

// Headless, time only passes over the music: it is neither rendered nor
// read until a mix wants it, and then plays the loop from where time took it.
TEST(MusicCache, MusicThatIsOnlySkippedIsNeverMadeAndTheFirstMixPlaysFromWhereTimeTookIt) {
    engine::test::TempDir dir;
    const std::filesystem::path file = dir.path() / "music-stems.bin";
    const SoundLibrary library(bankOf(240, file));
    const auto loops = library.music();
    ASSERT_TRUE(loops);
    const std::size_t length = loops->loopFrames(0);
    ASSERT_GT(length, 1000u);

    engine::audio::MusicVoice voice(loops, {0});
    voice.skip(length + 300);  // round the loop once, and 300 frames on
    EXPECT_FALSE(loops->made());
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing rendered, nothing kept";

    std::vector<float> out(2 * 64, 0.0f);
    voice.mixInto(out.data(), 64);
    ASSERT_TRUE(loops->made());
    EXPECT_EQ(loops->themes().at(0).calm.frames(), length);
    EXPECT_TRUE(std::filesystem::exists(file));
    // Against a voice that was mixed all along.
    engine::audio::MusicVoice heardAll(loops, {0});
    std::vector<float> scratch(2 * 64, 0.0f);
    for (std::size_t done = 0; done < length + 300;) {
        const std::size_t n = std::min<std::size_t>(64, length + 300 - done);
        heardAll.mixInto(scratch.data(), n);
        done += n;
    }
    std::vector<float> reference(2 * 64, 0.0f);
    heardAll.mixInto(reference.data(), 64);
    double heard = 0;
    for (std::size_t i = 0; i < 2 * 64; ++i) {
        EXPECT_NEAR(out[i], reference[i], 1e-5) << "sample " << i;
        heard += std::fabs(out[i]);
    }
    EXPECT_GT(heard, 0) << "a stretch of the loop that is not silence";
}

}  // namespace
