/*
 * Runs the engine's game inside a test, a chosen number of frames or physics steps at a time.
 * Input comes from the script through a source the harness owns, and scenes come from a catalog
 * the harness keeps for as long as the scene points to it. Load a scene before looking up entities
 * in it.
 */
#include "support/TestGame.hpp"

#include "core/GameManager.hpp"

#include <stdexcept>

#include "app/Components.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/data/DataFiles.hpp"

namespace quimbly::test {

class TestGame::ScriptSource : public engine::InputSource {
public:
    explicit ScriptSource(engine::ScriptedInput& script) : script_(script) {}
    void poll(uint64_t frame, engine::InputState& input) override { script_.apply(frame, input); }

private:
    engine::ScriptedInput& script_;
};

void registerAllComponents() { quimbly::registerComponents(); }

// The component types are registered before a scene can be loaded, since scene data names them.
// The game gets a bare pointer to the input source, so the harness has to keep the source for the
// game's whole life.
TestGame::TestGame(engine::GameSettings settings, std::unique_ptr<engine::PreferencesStore> store)
    : log_(std::make_unique<engine::log::Capture>()), source_(std::make_unique<ScriptSource>(script_)) {
    registerAllComponents();
    engine::HostServices services;
    services.store = std::move(store);
    game_ = std::make_unique<engine::Game>(settings, std::move(services));
    game_->setInputSource(source_.get());
}

TestGame::~TestGame() {
    game_.reset();  // the scene goes before the catalog it was built from
}

engine::AudioSystem& TestGame::useAudio() {
    // Later calls leave the system in place, and with it the record of what has been played so
    // far.
    if (!realBank_) {
        game_->replaceAudio(
            engine::AudioSystem::headless(engine::audio::SoundBank::load(std::string(QUIMBLY_DATA_DIR) + "/audio/bank.json")));
        realBank_ = true;
    }
    return game_->audio();
}

void TestGame::loadInline(const std::string& sceneJson,
                          const std::vector<std::pair<std::string, std::string>>& templates) {
    std::vector<engine::DataFile> files;
    files.push_back({"scenes.json", R"({ "scenes": ["Inline"] })"});
    files.push_back({"scenes/Inline.json", sceneJson});
    for (const auto& [path, text] : templates) files.push_back({path + ".json", text});
    auto catalog = engine::DataCatalog::fromFiles("inline", files);
    // The scene gets the new catalog before the assignment below frees the old one; the other way
    // round it would point at a freed catalog for a moment.
    scene().setSource(catalog.get());
    catalog_ = std::move(catalog);
    scene().loadSceneNow("Inline");
}

void TestGame::loadDataScene(const std::string& name, bool menu) {
    // A catalog that already has the scene is kept; an inline one without it gives way to the data
    // folder's.
    if (!catalog_ || !catalog_->hasScene(name)) {
        auto catalog = engine::DataCatalog::load(QUIMBLY_DATA_DIR);
        scene().setSource(catalog.get());
        catalog_ = std::move(catalog);
    }
    // As the command line enters it: the run starts at once.
    if (name == "MainLevel" && !menu) Korvo::GameManager::startNextGameInstantly = true;
    scene().loadSceneNow(name);
}

void TestGame::frames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) game_->frame(frameTime);
}

void TestGame::seconds(float s) {
    // Rounds to the nearest whole frame: 0.25 s is 15 frames, and a quotient that float arithmetic
    // leaves just under 15 still gives 15, not 14.
    const int n = static_cast<int>(s / kFrameTime + 0.5f);
    frames(n);
}

void TestGame::physicsSteps(int count) {
    for (int i = 0; i < count; ++i) game_->physicsStep();
}

engine::Entity& TestGame::entity(const std::string& path) {
    engine::Entity* e = scene().find(path);
    if (!e) throw std::runtime_error("no active entity at " + path);
    return *e;
}

}  // namespace quimbly::test
