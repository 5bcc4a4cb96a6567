#pragma once
// The test harness: a headless game with a fixed clock, an in-memory store,
// scripted input and a record of log lines. Scenes come from inline JSON or
// from the real data folder.
//
//   TestGame t;
//   t.loadInline(R"({ "name": "T", "entities": [ ... ] })");
//   t.input().hold("Jump", 10, 12);
//   t.frames(60);
//   EXPECT_TRUE(t.log().contains("..."));
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/host/Game.hpp"
#include "platform/input/InputState.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"

namespace quimbly::test {

class TestGame {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit TestGame(engine::GameSettings settings = {}, std::unique_ptr<engine::PreferencesStore> store = nullptr);
    ~TestGame();

    engine::Game& game() { return *game_; }
    engine::Scene& scene() { return game_->scene(); }
    engine::PreferencesStore& store() { return game_->store(); }
    engine::Time& time() { return game_->time(); }
    engine::ScriptedInput& input() { return script_; }
    engine::InputState& inputState() { return game_->input(); }
    engine::log::Capture& log() { return *log_; }
    // The game's own services, which record what was asked of them.
    engine::Haptics& haptics() { return game_->haptics(); }
    engine::RewardedVideo& video() { return game_->video(); }
    engine::Purchases& purchases() { return game_->purchases(); }
    engine::Analytics& analytics() { return game_->analytics(); }
    engine::Browser& browser() { return game_->browser(); }
    // Gives the game a headless sound system with the game's real bank (it
    // records every start, stop and parameter; see HeadlessAudio). Until
    // then the game's sound is silent and knows no event.
    engine::AudioSystem& useAudio();

    // A scene given as JSON text (named "Inline" unless it names itself),
    // with templates as (path, JSON) pairs such as {"templates/box", "{...}"}.
    // Throws engine::DataError for bad data, like the program's start-up.
    void loadInline(const std::string& sceneJson,
                    const std::vector<std::pair<std::string, std::string>>& templates = {});
    // A scene of the real data folder; the main level starts its run at once,
    // as the command line enters it, unless `menu` asks for its menu.
    void loadDataScene(const std::string& name, bool menu = false);

    void frames(int count, float frameTime = kFrameTime);
    void seconds(float gameSeconds);  // frames at the fixed frame time until that much real time passed
    void physicsSteps(int count);

    // The active entity at a path ("Player/GroundCheck"); fails the test if missing.
    engine::Entity& entity(const std::string& path);
    template <class T>
    T& component(const std::string& path) {
        T* c = entity(path).get<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }

private:
    class ScriptSource;
    std::unique_ptr<engine::log::Capture> log_;
    engine::ScriptedInput script_;
    std::unique_ptr<ScriptSource> source_;
    std::unique_ptr<engine::DataCatalog> catalog_;
    bool realBank_ = false;
    std::unique_ptr<engine::Game> game_;
};

// The component types of the game, registered once for every test.
void registerAllComponents();

}  // namespace quimbly::test
