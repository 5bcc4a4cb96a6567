// The plain audio sources the clip player plays its clips through.
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/services/Log.hpp"

#include "platform/audio/AudioMeasures.hpp"
#include "platform/audio/AudioTestBank.hpp"

namespace {

using engine::AudioRecord;
using engine::AudioSource;
using engine::AudioSystem;
using namespace audiotest;

// Plays clips through one audio source on a headless system and measures the samples that come
// out. The fixture builds a system from the small test bank for the test, takes its headless
// backend and creates a source. Tests set the clip first, then play, then call render, which is
// what moves time on here, so a sound can end only after enough has been rendered. Level, silence
// and pitch are read from the rendered samples, and starts and stops also from the backend's list
// of recorded calls.
class AudioSourceTest : public testing::Test {
protected:
    std::unique_ptr<AudioSystem> audio = AudioSystem::headless(testBank());
    // Members are built in the order they are declared, so audio must stay first: the backend
    // reference and the source are both taken from it.
    engine::audio::HeadlessAudio& headless = *audio->headlessBackend();
    AudioSource source = audio->createSource();

    std::vector<float> render(double seconds) { return headless.render(seconds); }
};

TEST_F(AudioSourceTest, PlaysItsClipAtItsVolume) {
    source.setClip("Click");
    source.setVolume(0.5f);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    const auto sound = render(0.3);
    // The clip's gain of 0.5 times the source's 0.5 gives a sine of amplitude 0.25, whose rms is
    // 0.25 / sqrt(2), about 0.177. The window ends before the clip's release at 0.2 s.
    EXPECT_NEAR(rms(slice(sound, 0.0, 0.19)), 0.25 / std::sqrt(2.0), 0.01);
    EXPECT_EQ(peak(slice(sound, 0.21, 0.3)), 0.0f);
    EXPECT_FALSE(source.isPlaying());
    ASSERT_FALSE(headless.recorded().empty());
    EXPECT_EQ(headless.recorded()[0].kind, AudioRecord::Kind::ClipStart);
    EXPECT_EQ(headless.recorded()[0].path, "Click");
}

// The clip player works out its sources' volumes from the settings itself,
// so the buses must not scale them a second time.
TEST_F(AudioSourceTest, BusesDoNotTouchSources) {
    audio->bus("bus:/Master").setVolume(0);
    audio->bus("bus:/Master/Music").setVolume(0);
    // Lets the bus volumes settle at zero first, so a source that did go through a bus would be
    // silent below.
    render(0.1);
    source.setClip("Click");
    source.play();
    EXPECT_GT(rms(render(0.15)), 0.3);
}

TEST_F(AudioSourceTest, PitchIsPlaybackSpeed) {
    source.setClip("Click");
    source.setPitch(2.0f);
    source.play();
    const auto sound = render(0.2);
    // At double speed 880 Hz becomes 1760 Hz, and a cycle crosses zero twice. The 0.2 s clip now
    // takes 0.1 s, hence the window up to 0.09.
    EXPECT_NEAR(zeroCrossingRate(leftChannel(slice(sound, 0.0, 0.09))), 2 * 1760, 40);
    EXPECT_EQ(peak(slice(sound, 0.11, 0.2)), 0.0f);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
    source.setClip("Drone");
    source.setLoop(true);
    source.play();
    // The clip's loop is 0.5 s long, so this window is its fourth pass.
    EXPECT_GT(rms(slice(render(2.0), 1.5, 2.0)), 0.3);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    // The first 0.01 s is left out, which allows a brief ramp down; after that the silence must be
    // exact.
    EXPECT_EQ(peak(slice(render(0.1), 0.01, 0.1)), 0.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(headless.recorded().back().kind, AudioRecord::Kind::ClipStop);
}

TEST_F(AudioSourceTest, VolumeZeroIsSilent) {
    source.setClip("Drone");
    source.setLoop(true);
    source.play();
    render(0.1);
    source.setVolume(0);
    EXPECT_EQ(peak(slice(render(0.2), 0.05, 0.2)), 0.0f);
}

TEST_F(AudioSourceTest, UnknownClipIsSilentWithAWarning) {
    engine::log::Capture log;
    source.setClip("Fanfare");
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(peak(render(0.1)), 0.0f);
    EXPECT_TRUE(log.contains(engine::log::Level::Warning, "no clip \"Fanfare\""));
}

TEST_F(AudioSourceTest, SourceThatGoesStopsItsSound) {
    source.setClip("Drone");
    source.setLoop(true);
    source.play();
    render(0.1);
    // The playing sound moves along with the handle. The inner block then moves it once more into
    // a source that dies at once, and that must end the sound.
    AudioSource moved = std::move(source);
    EXPECT_TRUE(moved.isPlaying());
    { AudioSource gone = std::move(moved); }
    EXPECT_EQ(peak(slice(render(0.1), 0.01, 0.1)), 0.0f);
}

}  // namespace
