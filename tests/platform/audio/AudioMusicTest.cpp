// The game's music follows its three parameters, on the shipped sound bank.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/services/Log.hpp"

#include "platform/audio/AudioMeasures.hpp"
#include "platform/audio/AudioTestBank.hpp"

namespace {

using engine::AudioRecord;
using engine::AudioSystem;
using engine::EventInstance;
using engine::StopMode;
using namespace audiotest;

const char* kMusic = "event:/Music/All_Tracks";

// The shipped bank is read once for the whole suite; every test still gets
// fresh systems of its own.
class AudioMusic : public testing::Test {
protected:
    // This runs before the first test of the suite, so bank_ is set by the time a Music
    // dereferences it.
    static void SetUpTestSuite() { bank_ = new engine::audio::SoundBank(shippedBank()); }
    static void TearDownTestSuite() { delete bank_; }

    // A music event started with these values and left to settle.
    struct Music {
        // The order of these two members matters: the event is created from the audio system, so
        // the system must be declared first. It is then also destroyed last.
        std::unique_ptr<AudioSystem> audio = AudioSystem::headless(*bank_);
        EventInstance event = audio->createInstance(kMusic);

        Music(float gameOn, float levelSelect, float isPaused) {
            event.setParameter("gameOn", gameOn);
            event.setParameter("levelSelect", levelSelect);
            event.setParameter("isPaused", isPaused);
            event.start();
            // Rendering also moves the music on, so two Musics are equally far into the piece when
            // a test first listens to them.
            render(1.5);  // past the fade-in
        }
        std::vector<float> render(double seconds) { return audio->headlessBackend()->render(seconds); }
        // Brightness and zero crossings compare neighbouring samples, which in the interleaved
        // buffer would be left and right of the same frame.
        std::vector<float> left(double seconds) { return leftChannel(render(seconds)); }
    };

    static engine::audio::SoundBank* bank_;
};

engine::audio::SoundBank* AudioMusic::bank_ = nullptr;

TEST_F(AudioMusic, StartsAtTheMenuValuesAndKeepsWhatIsSet) {
    Music music(0, 1, 0);
    // Nothing is set on this second instance, so the values it reports are the ones the bank
    // starts with.
    EventInstance fresh = music.audio->createInstance(kMusic);
    EXPECT_EQ(fresh.getParameter("gameOn"), 0.0f);
    EXPECT_EQ(fresh.getParameter("levelSelect"), 1.0f);
    EXPECT_EQ(fresh.getParameter("isPaused"), 0.0f);
    fresh.setParameter("levelSelect", 3);
    EXPECT_EQ(fresh.getParameter("levelSelect"), 3.0f);

    const auto& recorded = music.audio->headlessBackend()->recorded();
    // back() on an empty list is undefined, so the test must stop here if nothing was recorded.
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().kind, AudioRecord::Kind::Parameter);
    EXPECT_EQ(recorded.back().path, kMusic);
    EXPECT_EQ(recorded.back().name, "levelSelect");
    EXPECT_EQ(recorded.back().value, 3.0f);
    EXPECT_GT(rms(music.render(1.0)), 0.02);
}

TEST_F(AudioMusic, RunningGameDrivesTheMusicHarder) {
    for (float level : {1.0f, 2.0f, 3.0f}) {
        Music menu(0, level, 0);
        Music run(1, level, 0);
        // Both have settled equally long and differ only in gameOn. If the menu measures 0.1, the
        // running game must exceed 0.14.
        EXPECT_GT(rms(run.render(6.0)), 1.4 * rms(menu.render(6.0))) << "theme " << level;
    }
}

TEST_F(AudioMusic, PausedMusicIsMuffledAndQuieter) {
    for (float level : {1.0f, 2.0f, 3.0f}) {
        Music open(1, level, 0);
        Music paused(1, level, 1);
        const auto a = open.left(4.0);
        const auto b = paused.left(4.0);
        // Brightness is divided by the signal's own level, so turning the volume down does not
        // lower it. The muffling and the drop in volume therefore need a check each.
        EXPECT_LT(brightness(b), 0.6 * brightness(a)) << "theme " << level;
        EXPECT_LT(rms(b), 0.7 * rms(a)) << "theme " << level;
    }
}

// Each theme has its own scale and instruments, which shows in how bright
// and how busy the sound is.
TEST_F(AudioMusic, EachThemeSoundsDifferent) {
    for (float gameOn : {0.0f, 1.0f}) {
        std::vector<std::pair<double, double>> measures;
        for (float level : {1.0f, 2.0f, 3.0f}) {
            Music music(gameOn, level, 0);
            const auto s = music.left(6.0);
            measures.emplace_back(zeroCrossingRate(s), brightness(s));
        }
        for (size_t i = 0; i < measures.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                const double crossings = std::fabs(measures[i].first / measures[j].first - 1);
                const double bright = std::fabs(measures[i].second / measures[j].second - 1);
                // One clear difference is enough, hence the larger of the two. Crossing rates of
                // 2000 and 1500 give 2000 / 1500 - 1 = 0.33 and pass, however alike the brightness
                // is.
                EXPECT_GT(std::max(crossings, bright), 0.25) << "themes " << j + 1 << " and " << i + 1 << ", gameOn " << gameOn;
            }
    }
}

// A change is a crossfade: just after it the music is still mostly what it
// was, a second later it is the new theme.
TEST_F(AudioMusic, ThemeChangeCrossfades) {
    Music changing(1, 1, 0);
    Music staying(1, 1, 0);
    Music arrived(1, 3, 0);
    changing.event.setParameter("levelSelect", 3);
    // The result is relative to b: 0 means identical samples. Both buffers must be equally long,
    // since the loop indexes b by the size of a.
    auto difference = [](const std::vector<float>& a, const std::vector<float>& b) {
        std::vector<float> d(a.size());
        for (size_t i = 0; i < a.size(); ++i) d[i] = a[i] - b[i];
        return rms(d) / rms(b);
    };
    const auto justAfter = changing.render(0.05);
    EXPECT_LT(difference(justAfter, staying.render(0.05)), 0.2);
    changing.render(1.5);
    // The 1.55 s match the 0.05 + 1.5 s that the changed music has already played. Compared sample
    // by sample, the two would differ widely if they were at different points of the piece.
    arrived.render(1.55);
    EXPECT_LT(difference(changing.render(0.5), arrived.render(0.5)), 0.01);
}

TEST_F(AudioMusic, StopFadesTheMusicOut) {
    Music music(1, 2, 0);
    music.event.stop(StopMode::AllowFadeOut);
    EXPECT_GT(rms(music.render(0.2)), 0.02);
    // With the 0.2 s above this makes 1.6 s since the stop, after which the output must be exactly
    // zero and not merely quiet.
    music.render(1.4);
    EXPECT_EQ(peak(music.render(0.5)), 0.0f);
    EXPECT_FALSE(music.event.isPlaying());
}

TEST_F(AudioMusic, UnknownParameterIsIgnoredWithAWarning) {
    // The capture has to exist before the parameter is set, or the warning would be logged unseen.
    engine::log::Capture log;
    Music music(0, 1, 0);
    music.event.setParameter("tempo", 2);
    // The ignored value 2 must not be kept: an unknown name reads as 0.
    EXPECT_EQ(music.event.getParameter("tempo"), 0.0f);
    EXPECT_TRUE(log.contains(engine::log::Level::Warning, "no parameter \"tempo\""));
}

}  // namespace
