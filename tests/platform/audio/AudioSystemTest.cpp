// Sound events, buses and their failures, on the headless backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/services/Log.hpp"

#include "platform/audio/AudioMeasures.hpp"
#include "platform/audio/AudioTestBank.hpp"

namespace {

using engine::AudioRecord;
using engine::AudioSystem;
using engine::StopMode;
using namespace audiotest;

// Drives the audio system through its handles, that is event instances, buses and sources, and
// checks both what is heard and which calls were recorded. Sounds from the test bank run through
// the effects or music bus and then the master into the headless backend, where render returns the
// mix and moves time on. Bus volumes glide, so tests render a little after setting one before they
// measure. Further tests cover unknown names, crowded voices, handles that outlive their system
// and a missing sound device.
const char* kBeep = "event:/General SFX/Beep";
const char* kHum = "event:/General SFX/Hum";
const char* kSting = "event:/Music/Sting";

// Every test has its own system, so the recorded calls start out empty. The backend belongs to
// audio: the reference is good only as long as audio lives, and audio must be declared before it.
class AudioSystemTest : public testing::Test {
protected:
    std::unique_ptr<AudioSystem> audio = AudioSystem::headless(testBank());
    engine::audio::HeadlessAudio& headless = *audio->headlessBackend();

    std::vector<float> render(double seconds) { return headless.render(seconds); }
};

TEST_F(AudioSystemTest, OneShotPlaysItsSoundThenEnds) {
    audio->playOneShot(kBeep);
    const auto sound = render(0.3);
    EXPECT_NEAR(rms(slice(sound, 0.0, 0.19)), 0.5 / std::sqrt(2.0), 0.02);  // a sine at 0.5
    EXPECT_NEAR(zeroCrossingRate(leftChannel(slice(sound, 0.0, 0.19))), 880, 20);
    // The beep lasts 0.2 s with a release of 0.005 s, so it is over at 0.205 and the rest must be
    // exactly zero.
    EXPECT_EQ(peak(slice(sound, 0.21, 0.3)), 0.0f);

    // The sound has ended by now, yet there is one record: a sound that runs out by itself adds no
    // Stop.
    ASSERT_EQ(headless.recorded().size(), 1u);
    EXPECT_EQ(headless.recorded()[0].kind, AudioRecord::Kind::Start);
    EXPECT_EQ(headless.recorded()[0].path, kBeep);
}

// A long headless run plays thousands of sounds: a system that forgets its
// calls still sounds the same, and holds no list that grows with them.
TEST_F(AudioSystemTest, ASystemThatForgetsItsCallsSoundsTheSameAndKeepsNone) {
    std::unique_ptr<AudioSystem> forgetful = AudioSystem::headless(testBank(), AudioSystem::Calls::Forgotten);
    for (int i = 0; i < 100; ++i) forgetful->playOneShot(kBeep);
    for (int i = 0; i < 100; ++i) audio->playOneShot(kBeep);
    EXPECT_TRUE(forgetful->headlessBackend()->recorded().empty());
    EXPECT_EQ(headless.recorded().size(), 100u);
    // Both systems start at time zero with the same hundred beeps, so the samples can be compared
    // exactly.
    EXPECT_EQ(forgetful->headlessBackend()->render(0.3), render(0.3));
}

TEST_F(AudioSystemTest, InstanceIsPlayingUntilItsSoundEnds) {
    auto beep = audio->createInstance(kBeep);
    ASSERT_TRUE(beep.valid());
    EXPECT_FALSE(beep.isPlaying());
    beep.start();
    EXPECT_TRUE(beep.isPlaying());
    render(0.1);
    EXPECT_TRUE(beep.isPlaying());
    // Together with the 0.1 s above this makes 0.3 s, past the beep's end at 0.205.
    render(0.2);
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_TRUE(beep.valid());  // not released: it can be started again
    beep.start();
    EXPECT_GT(rms(render(0.1)), 0.3);
}

TEST_F(AudioSystemTest, ReleasedInstanceBecomesInvalidAndStillFinishesItsSound) {
    auto beep = audio->createInstance(kBeep);
    beep.start();
    // Release gives up the handle, not the sound: what was started plays out, while a later start
    // through the handle does nothing and leaves no record.
    beep.release();
    EXPECT_FALSE(beep.valid());
    beep.start();  // ignored
    EXPECT_GT(rms(render(0.15)), 0.3);
    EXPECT_EQ(headless.recorded().size(), 1u);
}

// Headless runs without anyone listening still let sounds end, so held
// effects and voices do not pile up during a long bot run.
TEST_F(AudioSystemTest, HeadlessUpdateLetsTimePass) {
    auto beep = audio->createInstance(kBeep);
    beep.start();
    // Nothing is rendered in this test; update alone moves time on. Ten frames are 0.167 s, short
    // of the beep's 0.205, and twenty are 0.333 s, past it.
    for (int frame = 0; frame < 10; ++frame) audio->update(1.0f / 60);
    EXPECT_TRUE(beep.isPlaying());
    for (int frame = 0; frame < 10; ++frame) audio->update(1.0f / 60);
    EXPECT_FALSE(beep.isPlaying());
}

TEST_F(AudioSystemTest, LoopKeepsPlayingUntilStopped) {
    auto hum = audio->createInstance(kHum);
    hum.start();
    const auto sound = render(2.0);
    EXPECT_GT(rms(slice(sound, 1.5, 2.0)), 0.3);
    EXPECT_TRUE(hum.isPlaying());
}

TEST_F(AudioSystemTest, StopAllowingFadeOutDecaysToSilenceWithinItsFadeTime) {
    auto hum = audio->createInstance(kHum);
    hum.start();
    const double steady = rms(render(0.5));
    hum.stop(StopMode::AllowFadeOut);
    const auto fade = render(0.25);  // the event's fade-out time
    const auto after = render(0.2);

    // The bounds leave the shape of the fade open. A straight line over 0.25 s, for example, would
    // still be at 0.88 after 0.03 s, and its last 0.05 s would have an rms of about 0.12 of the
    // steady level.
    EXPECT_GT(rms(slice(fade, 0.0, 0.03)), 0.8 * steady);  // a fade, not a cut
    EXPECT_LT(rms(slice(fade, 0.2, 0.25)), 0.3 * steady);
    EXPECT_EQ(peak(after), 0.0f);
    EXPECT_FALSE(hum.isPlaying());
    EXPECT_EQ(headless.recorded().back().kind, AudioRecord::Kind::Stop);
    // A Stop record tells how it was stopped by its value: 1 for a fade-out, 0 for an immediate
    // stop.
    EXPECT_EQ(headless.recorded().back().value, 1.0f);
}

TEST_F(AudioSystemTest, ImmediateStopIsSilentAtOnce) {
    auto hum = audio->createInstance(kHum);
    hum.start();
    render(0.3);
    hum.stop(StopMode::Immediate);
    EXPECT_EQ(peak(slice(render(0.1), 0.01, 0.1)), 0.0f);
    EXPECT_EQ(headless.recorded().back().value, 0.0f);
}

// One bus turned down to zero and one event played; silenced says whether the event's path to the
// output goes through that bus.
struct BusCase {
    const char* bus;
    const char* event;
    bool silenced;
};

void PrintTo(const BusCase& c, std::ostream* out) { *out << c.bus << " at 0, playing " << c.event; }

// Takes the parameter through WithParamInterface because AudioSystemTest is already a
// testing::Test; TestWithParam would bring in a second one.
class AudioBusRouting : public AudioSystemTest, public testing::WithParamInterface<BusCase> {};

// Effects and music each go through their own bus, both through the master.
TEST_P(AudioBusRouting, BusAtZeroSilencesWhatGoesThroughIt) {
    const BusCase& c = GetParam();
    auto bus = audio->bus(c.bus);
    ASSERT_TRUE(bus.valid());
    bus.setVolume(0);
    // The set volume reads back at once, although the sound itself has not glided there yet.
    EXPECT_EQ(bus.volume(), 0.0f);
    render(0.1);  // the volume glides over a few milliseconds
    audio->playOneShot(c.event);
    const auto sound = render(0.15);
    if (c.silenced) EXPECT_EQ(peak(sound), 0.0f);
    else EXPECT_GT(rms(sound), 0.3);
}

INSTANTIATE_TEST_SUITE_P(Buses, AudioBusRouting,
                         testing::Values(BusCase{"bus:/Master", kBeep, true}, BusCase{"bus:/Master", kSting, true},
                                         BusCase{"bus:/Master/SFX", kBeep, true}, BusCase{"bus:/Master/SFX", kSting, false},
                                         BusCase{"bus:/Master/Music", kSting, true},
                                         BusCase{"bus:/Master/Music", kBeep, false}),
                         [](const testing::TestParamInfo<BusCase>& info) {
                             // Test names may not hold colons or slashes: "bus:/Master/SFX" loses
                             // its first five characters and becomes "Master_SFX_Effect" for the
                             // beep. The event is made a std::string so that text is compared, not
                             // pointers.
                             std::string name = std::string(info.param.bus).substr(5) + "_" +
                                                (std::string(info.param.event) == kBeep ? "Effect" : "Music");
                             for (char& c : name) if (c == '/') c = '_';
                             return name;
                         });

TEST_F(AudioSystemTest, BusVolumeIsALinearFactorAndMasterMultiplies) {
    audio->playOneShot(kBeep);
    const double full = rms(render(0.15));
    audio->bus("bus:/Master/SFX").setVolume(0.5);
    audio->bus("bus:/Master").setVolume(0.5);
    EXPECT_EQ(audio->bus("bus:/Master/SFX").volume(), 0.5f);
    // The master was set last, so its call is the last record.
    EXPECT_EQ(headless.recorded().back().kind, AudioRecord::Kind::BusVolume);
    EXPECT_EQ(headless.recorded().back().path, "bus:/Master");
    EXPECT_EQ(headless.recorded().back().value, 0.5f);
    // Lets the volumes settle and also lets the first beep run out: 0.15 + 0.1 s is past its 0.205
    // s, so only the second is measured below.
    render(0.1);
    audio->playOneShot(kBeep);
    // 0.5 on the effects bus times 0.5 on the master leaves a quarter of the amplitude.
    EXPECT_NEAR(rms(render(0.15)), 0.25 * full, 0.01);
}

TEST_F(AudioSystemTest, UnknownPathGivesAnInvalidInstanceAndOneWarning) {
    // The capture has to be in place before the first lookup, because the warning for a path comes
    // only once.
    engine::log::Capture log;
    auto missing = audio->createInstance("event:/General SFX/Nope");
    EXPECT_FALSE(missing.valid());
    missing.start();
    missing.setParameter("gameOn", 1);
    missing.stop(StopMode::AllowFadeOut);
    missing.release();
    EXPECT_FALSE(missing.isPlaying());
    audio->playOneShot("event:/General SFX/Nope");
    EXPECT_EQ(peak(render(0.1)), 0.0f);
    EXPECT_TRUE(headless.recorded().empty());

    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.text.find("event:/General SFX/Nope") != std::string::npos) ++warnings;
    // The path was asked for twice, by createInstance and by playOneShot, but a sound missing from
    // the data must not fill the log.
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.contains(engine::log::Level::Warning, "no sound event"));
}

TEST_F(AudioSystemTest, UnknownBusIsInvalidAndHarmless) {
    engine::log::Capture log;
    auto bus = audio->bus("bus:/Master/Voices");
    EXPECT_FALSE(bus.valid());
    bus.setVolume(0);
    EXPECT_EQ(bus.volume(), 0.0f);
    EXPECT_TRUE(log.contains("bus:/Master/Voices"));
    audio->playOneShot(kBeep);
    // Setting the unknown bus to zero must not have turned down any bus the beep goes through.
    EXPECT_GT(rms(render(0.1)), 0.3);
}

TEST_F(AudioSystemTest, AliasPlaysItsTarget) {
    audio->playOneShot("event:/General SFX/Bleep");
    EXPECT_NEAR(zeroCrossingRate(leftChannel(render(0.15))), 880, 20);
}

TEST_F(AudioSystemTest, ParameterOnAnEventWithoutParametersIsIgnored) {
    engine::log::Capture log;
    auto beep = audio->createInstance(kBeep);
    beep.setParameter("isPaused", 1);
    // The ignored value is not kept either: it reads back as 0, not as the 1 just set.
    EXPECT_EQ(beep.getParameter("isPaused"), 0.0f);
    EXPECT_TRUE(log.contains(engine::log::Level::Warning, "no parameter \"isPaused\""));
}

// Many loud sounds at once are rounded off below full scale, never wrapped
// or clipped hard, and the oldest give way when every voice is busy.
TEST_F(AudioSystemTest, CrowdOfSoundsStaysWithinFullScale) {
    // The drone starts before the beeps, so it is the oldest sound of all; if age alone decided
    // who gives way, it would be the first to go.
    auto drone = audio->createSource();
    drone.setClip("Drone");
    drone.setLoop(true);
    drone.play();
    // The beeps start together and in phase, so without a limit on voices and a rounded-off mix
    // 200 of them at 0.5 would add up to 100 times full scale.
    for (int i = 0; i < 200; ++i) audio->playOneShot(kBeep);
    const auto sound = render(0.1);
    EXPECT_LE(peak(sound), 1.0f);
    EXPECT_GT(peak(sound), 0.9f);
    EXPECT_TRUE(drone.isPlaying());  // effects gave way to effects
}

TEST_F(AudioSystemTest, HandlesOutlivingTheSystemReadAsInvalid) {
    auto hum = audio->createInstance(kHum);
    auto bus = audio->bus("bus:/Master");
    auto source = audio->createSource();
    hum.start();
    // The system and its backend are gone from here on, so the fixture's headless reference must
    // not be used; the handles must notice by themselves and turn their calls into nothing.
    audio.reset();
    EXPECT_FALSE(hum.valid());
    EXPECT_FALSE(hum.isPlaying());
    hum.stop(StopMode::Immediate);
    EXPECT_FALSE(bus.valid());
    bus.setVolume(1);
    EXPECT_FALSE(source.valid());
    source.play();
}

// No sound device is no reason to stop: the game goes on headless.
TEST(AudioSystemDevice, NoDeviceMeansHeadlessAndAWarning) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before != nullptr ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::log::Capture log;
    auto audio = AudioSystem::withDevice(testBank());
    // The variable is put back before any assertion, as a failing ASSERT leaves the test at once
    // and would leave later tests without a driver.
    if (before != nullptr) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(audio->hasDevice());
    ASSERT_NE(audio->headlessBackend(), nullptr);
    EXPECT_TRUE(log.contains(engine::log::Level::Warning, "no sound device"));
    audio->playOneShot(kBeep);
    EXPECT_GT(rms(audio->headlessBackend()->render(0.1)), 0.3);
}

}  // namespace
