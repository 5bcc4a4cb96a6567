// The rendered music kept between launches: a second start reads what the
// first rendered, and a file of another recipe, or one cut short, is never
// played: the music is rendered afresh and the file made again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

const std::vector<float>& calmOf(const SoundLibrary& library) { return library.music()->themes.at(0).calm.samples; }

TEST(MusicCache, ASecondStartReadsTheMusicTheFirstRenderedAndAnotherRecipeNeverPlaysIt) {
    engine::test::TempDir dir;
    const std::filesystem::path file = dir.path() / "music-stems.bin";
    const SoundLibrary fresh(SoundBank::parse(bankWithTempo(240), "test bank"));  // no file at all

    const SoundLibrary first(bankOf(240, file));
    ASSERT_TRUE(std::filesystem::exists(file));
    const SoundLibrary second(bankOf(240, file));
    EXPECT_EQ(calmOf(first), calmOf(fresh));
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

}  // namespace
