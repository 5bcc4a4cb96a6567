// One-shot sounds by path, the three volume buses, and the clip player.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "MusicFixture.hpp"
#include "audio/AudioManager.hpp"
#include "audio/AudioSettings.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace {

using engine::AudioRecord;
using Korvo::Audio::AudioManager;
using Korvo::UI::Korvo_UI_Manager;

class MusicSounds : public musictest::MusicFixture {
protected:
    // Reads the bus itself, not the stored setting, so an expectation passes only once the value
    // has really been applied.
    float busVolume(const char* path) { return audio->bus(path).volume(); }
};

// ---- one-shots --------------------------------------------------------------------------

TEST_F(MusicSounds, EventSoundPlaysAKnownEventOnceAndIgnoresAnUnknownOneSilently) {
    Korvo_UI_Manager::EventSound(t.scene(), "event:/General SFX/Jump");
    EXPECT_EQ(countOf(AudioRecord::Kind::Start, "event:/General SFX/Jump"), 1);

    // Only the log is emptied, so the log check below covers just the two calls that follow, while
    // the one record still expected is the Jump from above.
    t.log().clear();
    Korvo_UI_Manager::EventSound(t.scene(), "event:/General SFX/No Such Sound");
    Korvo_UI_Manager::EventSound(t.scene(), "");
    EXPECT_EQ(recorded().size(), 1u);
    EXPECT_TRUE(t.log().lines().empty());
}

// ---- the buses ----------------------------------------------------------------------------

const char* kSettingsScene = R"({ "entities": [ { "name": "Settings", "components": [ { "type": "AudioSettings" } ] } ] })";

// The three stored values differ from each other and from the untouched level of 1.0, so a value
// sent to the wrong bus or a frame too early shows up.
TEST_F(MusicSounds, StoredVolumesReachTheBusesOneAFrameMusicFirst) {
    t.store().setFloat("MusicVolume", 0.2f);
    t.store().setFloat("SoundVolume", 0.3f);
    t.store().setFloat("MasterVolume", 0.4f);
    t.loadInline(kSettingsScene);

    t.frames(1);
    EXPECT_FLOAT_EQ(busVolume("bus:/Master/Music"), 0.2f);
    EXPECT_FLOAT_EQ(busVolume("bus:/Master/SFX"), 1.0f);
    EXPECT_FLOAT_EQ(busVolume("bus:/Master"), 1.0f);
    t.frames(1);
    EXPECT_FLOAT_EQ(busVolume("bus:/Master/SFX"), 0.3f);
    EXPECT_FLOAT_EQ(busVolume("bus:/Master"), 1.0f);
    t.frames(1);
    EXPECT_FLOAT_EQ(busVolume("bus:/Master"), 0.4f);

    // A slider moved later reaches its bus in the next frame.
    t.store().setFloat("SoundVolume", 0.9f);
    // This is the fourth frame. A plain rotation over the buses would be back at Music here, so
    // the check also shows that a changed volume doesn't wait for its turn.
    t.frames(1);
    EXPECT_FLOAT_EQ(busVolume("bus:/Master/SFX"), 0.9f);
}

// Zero must count as a stored value and not as a missing one, while MasterVolume, which is never
// stored here, must come out as 1. Both buses are pushed to 0.7 before each load, so neither
// result can be left over from the pass before.
TEST_F(MusicSounds, AStoredSilenceIsAppliedAfterEveryStartAndAnAbsentVolumeIsFull) {
    t.store().setFloat("MusicVolume", 0.0f);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        audio->bus("bus:/Master/Music").setVolume(0.7f);  // something else changed it meanwhile
        audio->bus("bus:/Master").setVolume(0.7f);
        t.loadInline(kSettingsScene);
        // One bus is set per frame and Master comes last, so fewer than three frames would leave
        // it at 0.7.
        t.frames(3);
        EXPECT_EQ(busVolume("bus:/Master/Music"), 0.0f);
        EXPECT_EQ(busVolume("bus:/Master"), 1.0f);
        EXPECT_EQ(t.component<Korvo::Audio::AudioSettings>("Settings").MasterVolumeLevel(), 1.0f);
    }
}

// Too large a value ends at the upper limit (7 becomes 1) and a negative one at the lower (-1
// becomes 0). NaN needs its own check because it compares false with everything and can slip
// through an ordinary clamp; it has to end at full volume.
TEST_F(MusicSounds, ADamagedStoredVolumeIsKeptWithinTheBusRange) {
    t.store().setFloat("MusicVolume", 7.0f);
    t.store().setFloat("SoundVolume", std::numeric_limits<float>::quiet_NaN());
    t.store().setFloat("MasterVolume", -1.0f);
    t.loadInline(kSettingsScene);
    t.frames(3);
    EXPECT_EQ(busVolume("bus:/Master/Music"), 1.0f);
    EXPECT_EQ(busVolume("bus:/Master/SFX"), 1.0f);
    EXPECT_EQ(busVolume("bus:/Master"), 0.0f);
}

// ---- the clip player ----------------------------------------------------------------------

const char* kClipPlayer = R"({ "name": "Clips", "components": [ { "type": "AudioManager", "sounds": [
    { "name": "Background_Music", "clip": "Background_Music", "loop": true, "musicEffect": true },
    { "name": "UI_Back", "clip": "UI_Back", "pitch": 1.5, "soundEffect": true, "musicEffect": true },
    { "name": "Plain", "clip": "UI_Back" } ] } ] })";

// Pastes the text in unchecked, so the argument has to be a complete JSON object.
std::string sceneWith(const char* entity) { return std::string(R"({ "entities": [ )") + entity + " ] }"; }

class MusicClipPlayer : public MusicSounds {
protected:
    // Dereferences the shared instance without a check, so a scene with an AudioManager must be
    // loaded first.
    AudioManager& player() { return *AudioManager::instance.get(); }
    // The index follows the order of the "sounds" list in the scene: in kClipPlayer 0 is
    // Background_Music, 1 is UI_Back and 2 is Plain. An index past the end throws.
    engine::AudioSource& source(size_t i) { return *player().sounds.at(i).source; }
};

TEST_F(MusicClipPlayer, EachSoundGetsItsOwnSourceWithItsClipPitchAndLoop) {
    t.loadInline(sceneWith(kClipPlayer));
    ASSERT_TRUE(AudioManager::instance.alive());
    EXPECT_EQ(source(0).clip(), "Background_Music");
    EXPECT_TRUE(source(0).loop());
    EXPECT_EQ(source(1).clip(), "UI_Back");
    EXPECT_FLOAT_EQ(source(1).pitch(), 1.5f);
    EXPECT_FALSE(source(1).isPlaying());

    player().Play("UI_Back");
    EXPECT_TRUE(source(1).isPlaying());
    // Plain uses the same clip, so a count of exactly one also shows that its source was not
    // started along with this one.
    EXPECT_EQ(countOf(AudioRecord::Kind::ClipStart, "UI_Back"), 1);
}

TEST_F(MusicClipPlayer, PlayingAnUnknownNameSaysSoAndPlaysNothing) {
    t.loadInline(sceneWith(kClipPlayer));
    player().Play("Fanfare");
    EXPECT_TRUE(t.log().contains("Sound Fanfare does not exist!"));
    EXPECT_EQ(countOf(AudioRecord::Kind::ClipStart, "Fanfare"), 0);
}

TEST_F(MusicClipPlayer, VolumesFollowTheCurrentSettingsEveryFrameEffectsBeforeMusic) {
    t.loadInline(sceneWith(kClipPlayer));
    // A value other than full volume, so that being left alone can be told from being reset to 1.
    source(2).setVolume(0.6f);
    Korvo_UI_Manager::masterVolume = 0.5f;
    Korvo_UI_Manager::musicVolume = 0.8f;
    Korvo_UI_Manager::soundVolume = 0.4f;
    // With these settings source 0 gets 0.8 x 0.5 = 0.4. Source 1 carries both flags and gets 0.4
    // x 0.5 = 0.2; had the music flag won, it would read 0.4 as well.
    t.frames(1);
    EXPECT_FLOAT_EQ(source(0).volume(), 0.4f);  // music x master
    EXPECT_FLOAT_EQ(source(1).volume(), 0.2f);  // both flags: effects win
    EXPECT_FLOAT_EQ(source(2).volume(), 0.6f);  // neither: left alone
}

// Both loads use the same scene with playOnAwake set, so a second player that got as far as
// starting its sounds would raise the start count to two.
TEST_F(MusicClipPlayer, OneClipPlayerLivesOnAndALaterCopyMakesNoSound) {
    t.loadInline(sceneWith(R"({ "name": "Clips", "components": [ { "type": "AudioManager", "sounds": [
        { "name": "Background_Music", "clip": "Background_Music", "loop": true, "playOnAwake": true } ] } ] })"));
    AudioManager* first = &player();
    EXPECT_TRUE(source(0).isPlaying());
    t.loadInline(sceneWith(R"({ "name": "Clips", "components": [ { "type": "AudioManager", "sounds": [
        { "name": "Background_Music", "clip": "Background_Music", "loop": true, "playOnAwake": true } ] } ] })"));
    // The surplus copy is gone only after a frame has run, so the object count is taken after it.
    t.frames(1);
    EXPECT_EQ(&player(), first);
    EXPECT_EQ(t.scene().findObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(countOf(AudioRecord::Kind::ClipStart, "Background_Music"), 1);
    EXPECT_TRUE(first->entity().keptAcrossLoads());
}

// The scene list's second scene starts the background clip when it loads.
TEST_F(MusicClipPlayer, TheSceneWithBuildIndexOneStartsTheBackgroundClip) {
    // This local string hides the fixture's player() for the rest of the test.
    const std::string player = sceneWith(kClipPlayer);
    // The build index is the position in the "scenes" list, so First is 0 and Second is 1.
    auto catalog = engine::DataCatalog::fromFiles(
        "clips", {{"scenes.json", R"({ "scenes": ["First", "Second"] })"},
                  {"scenes/First.json", player},
                  {"scenes/Second.json", R"({ "entities": [] })"}});
    t.scene().setSource(catalog.get());
    t.scene().loadSceneNow("First");
    EXPECT_EQ(countOf(AudioRecord::Kind::ClipStart, "Background_Music"), 0);
    // Second has no entities of its own, so the clip can only be started by the player that came
    // with First and outlived the load.
    t.scene().loadSceneNow("Second");
    EXPECT_EQ(countOf(AudioRecord::Kind::ClipStart, "Background_Music"), 1);
    t.scene().loadSceneNow("First");
    EXPECT_EQ(countOf(AudioRecord::Kind::ClipStart, "Background_Music"), 1);
    t.scene().loadSceneNow("Second");
    // Each arrival at Second adds a start record, while the return to First in between added none.
    EXPECT_EQ(countOf(AudioRecord::Kind::ClipStart, "Background_Music"), 2);
    t.scene().setSource(nullptr);  // the catalog goes before the game
}

}  // namespace
