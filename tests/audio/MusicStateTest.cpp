// The one music event of the process and its three parameters across scenes.
#include <gtest/gtest.h>

#include <string>

#include "MusicFixture.hpp"
#include "audio/AudioManagerMusic.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace {

using engine::AudioRecord;
using Korvo::GameManager;
using Korvo::Audio::AudioManagerMusic;
using musictest::kMusicPath;

// The music holder as the scenes carry it: the clip player keeps the entity
// across loads, so the component that made the event stays the one found by
// its tag. Every scene also resets the music for itself.
const char* kScene = R"({ "entities": [
  { "name": "Audio", "tag": "AudioManager", "components": [
      { "type": "AudioManager" }, { "type": "AudioManagerMusic" } ] },
  { "name": "SceneStart", "components": [ { "type": "AudioManagerMusic_SceneStartHelper" } ] } ] })";

class MusicState : public musictest::MusicFixture {
protected:
    AudioManagerMusic& music() { return *t.scene().findWithTag("AudioManager")->get<AudioManagerMusic>(); }
    float parameter(const char* name) { return music().allTracksEv.getParameter(name); }
};

TEST_F(MusicState, TheFirstMusicComponentStartsTheMusicAtTheMenuValues) {
    t.loadInline(kScene);
    EXPECT_TRUE(GameManager::audioManagerMusicExists);
    ASSERT_TRUE(music().allTracksEv.valid());
    EXPECT_TRUE(music().allTracksEv.isPlaying());
    EXPECT_EQ(countOf(AudioRecord::Kind::Start, kMusicPath), 1);
    EXPECT_EQ(parameter("gameOn"), 0);
    EXPECT_EQ(parameter("levelSelect"), 1);
    EXPECT_EQ(parameter("isPaused"), 0);
}

TEST_F(MusicState, TheParameterOperationsReachTheEvent) {
    t.loadInline(kScene);
    music().SetGameOn(true);
    music().SetLevelSelect(3);
    music().SetIsPaused(true);
    EXPECT_EQ(parameter("gameOn"), 1);
    EXPECT_EQ(parameter("levelSelect"), 3);
    EXPECT_EQ(parameter("isPaused"), 1);
    music().levelSelect.setValue(2);  // through the handle, as other components do
    EXPECT_EQ(parameter("levelSelect"), 2);
}

TEST_F(MusicState, AReloadedSceneMakesNoSecondMusicAndKeepsTheLiveOneReachable) {
    t.loadInline(kScene);
    AudioManagerMusic* first = &music();
    first->SetGameOn(true);
    t.loadInline(kScene);
    t.frames(1);  // the copy goes at the end of this frame
    EXPECT_EQ(countOf(AudioRecord::Kind::Start, kMusicPath), 1);
    EXPECT_EQ(t.scene().findAllWithTag("AudioManager").size(), 1u);
    EXPECT_EQ(&music(), first);

    music().SetLevelSelect(2);
    EXPECT_EQ(parameter("levelSelect"), 2);
    EXPECT_EQ(parameter("gameOn"), 0);  // the new scene went back to the menu music
}

TEST_F(MusicState, ALaterMusicComponentOnItsOwnHasNoHandlesAndChangesNothing) {
    t.loadInline(kScene);
    t.scene().createEntity("Stray").add<AudioManagerMusic>();
    AudioManagerMusic& stray = *t.scene().find("Stray")->get<AudioManagerMusic>();
    EXPECT_FALSE(stray.allTracksEv.valid());
    stray.SetGameOn(true);
    stray.SetLevelSelect(3);
    EXPECT_EQ(parameter("gameOn"), 0);
    EXPECT_EQ(parameter("levelSelect"), 1);
    EXPECT_EQ(countOf(AudioRecord::Kind::Start, kMusicPath), 1);
}

struct SceneStartCase {
    bool startNextGameInstantly;
    float gameOnAfter;
};

TEST_F(MusicState, ASceneStartReturnsToTheFirstThemeAndKeepsTheRunMusicOnlyForARestart) {
    for (const SceneStartCase c : {SceneStartCase{false, 0}, SceneStartCase{true, 1}}) {
        SCOPED_TRACE(c.startNextGameInstantly);
        t.loadInline(kScene);
        music().SetGameOn(true);
        music().SetLevelSelect(3);
        music().SetIsPaused(true);
        GameManager::startNextGameInstantly = c.startNextGameInstantly;
        t.loadInline(kScene);
        EXPECT_EQ(parameter("gameOn"), c.gameOnAfter);
        EXPECT_EQ(parameter("levelSelect"), 1);
        EXPECT_EQ(parameter("isPaused"), 0);
    }
}

TEST_F(MusicState, ASceneStartWithoutMusicSaysSoAndGoesOn) {
    t.loadInline(R"({ "entities": [ { "name": "S", "components": [ { "type": "AudioManagerMusic_SceneStartHelper" } ] } ] })");
    t.frames(1);
    EXPECT_TRUE(t.log().contains(engine::log::Level::Warning, "AudioManager"));
}

}  // namespace
