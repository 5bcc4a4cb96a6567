#pragma once
// Shared pieces of the block world's tests: a fresh game state for each test,
// the drawing components that block templates use, and a recorder of the
// sound events the game plays.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "support/TestGame.hpp"

namespace world_test {

// Installs a headless sound system that knows the given event paths and the
// music event with its three parameters, and records what is played, for as
// long as it lives.
class SoundRecorder {
public:
    static constexpr const char* kMusic = R"("music": {
        "event": "event:/Music/All_Tracks",
        "parameters": {"gameOn": {"role": "drive", "initial": 0}, "levelSelect": {"role": "theme", "initial": 1},
                       "isPaused": {"role": "muffle", "initial": 0}},
        "themes": [ {"name": "one", "level": 1, "tempo": 240, "scale": [0, 2, 4, 5, 7, 9, 11], "chords": [0],
                     "tracks": [{"pattern": "0...", "instrument": [{"wave": "sine", "ratio": 1}]}]} ] })";

    explicit SoundRecorder(std::initializer_list<std::string> paths) {
        std::string events;
        for (const std::string& path : paths) {
            if (!events.empty()) events += ",";
            events += "\"" + path + R"(": {"gain": 0.5, "layers": [{"wave": "sine", "freq": 440,
                      "envelope": {"attack": 0.001, "decay": 0.01, "sustain": 0, "release": 0.01}}]})";
        }
        const std::string bank = std::string("{") + kMusic + ", \"events\": {" + events + "}}";
        system_ = engine::AudioSystem::headless(engine::audio::SoundBank::parse(bank, "test bank"));
        engine::AudioSystem::install(system_.get());
    }
    ~SoundRecorder() { engine::AudioSystem::install(nullptr); }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    int started(const std::string& path) const {
        int n = 0;
        for (const auto& r : system_->headlessBackend()->recorded())
            if (r.kind == engine::AudioRecord::Kind::Start && r.path == path) ++n;
        return n;
    }
    // One-shot sounds started, the music left out.
    int startedAny() const {
        int n = 0;
        for (const auto& r : system_->headlessBackend()->recorded())
            if (r.kind == engine::AudioRecord::Kind::Start && r.path != "event:/Music/All_Tracks") ++n;
        return n;
    }
    // The last value given to a music parameter; -1 when none was.
    float musicParameter(const std::string& name) const {
        float value = -1;
        for (const auto& r : system_->headlessBackend()->recorded())
            if (r.kind == engine::AudioRecord::Kind::Parameter && r.name == name) value = r.value;
        return value;
    }

private:
    std::unique_ptr<engine::AudioSystem> system_;
};

// Every world test starts from the game state of a fresh process.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        Korvo::GameManager::resetProcessState();
        static const bool renderRegistered = [] {
            engine::registerRenderComponents(engine::ComponentRegistry::global());
            return true;
        }();
        (void)renderRegistered;
    }

    // Live entities of that name anywhere in the scene.
    static int countNamed(engine::Scene& scene, const std::string& name) {
        int n = 0;
        for (engine::Entity* root : scene.roots()) n += countBelow(*root, name);
        return n;
    }
    static engine::Entity* firstNamed(engine::Scene& scene, const std::string& name) {
        for (engine::Entity* root : scene.roots())
            if (engine::Entity* e = firstBelow(*root, name)) return e;
        return nullptr;
    }
    static engine::TemplateRef templateOf(quimbly::test::TestGame& t, const std::string& path) {
        return t.scene().source()->findTemplate(path);
    }

private:
    static int countBelow(engine::Entity& e, const std::string& name) {
        if (!e.alive()) return 0;
        int n = e.name() == name ? 1 : 0;
        for (engine::Entity* child : e.children()) n += countBelow(*child, name);
        return n;
    }
    static engine::Entity* firstBelow(engine::Entity& e, const std::string& name) {
        if (!e.alive()) return nullptr;
        if (e.name() == name) return &e;
        for (engine::Entity* child : e.children())
            if (engine::Entity* hit = firstBelow(*child, name)) return hit;
        return nullptr;
    }
};

}  // namespace world_test
