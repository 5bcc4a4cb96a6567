#include "app/Program.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Components.hpp"
#include "app/HeadlessHost.hpp"
#include "app/Stats.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/data/DataError.hpp"
#include "platform/scene/Game.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/CommandLine.hpp"
#include "platform/services/Random.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"

#ifndef QUIMBLY_DATA_DIR
#define QUIMBLY_DATA_DIR "data"
#endif

namespace quimbly {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitData = 3;

// The data folder: --data, else $QUIMBLY_DATA, else the one next to the
// executable's source tree, else ./data.
std::string dataDirectory(const std::string& option) {
    if (!option.empty()) return option;
    if (const char* env = std::getenv("QUIMBLY_DATA"); env && *env) return env;
    if (std::filesystem::is_directory(QUIMBLY_DATA_DIR)) return QUIMBLY_DATA_DIR;
    return "data";
}

void printProfile(const engine::PreferencesStore& store) {
    std::cout << "profile: " << (store.persistent() ? store.path() : std::string("(in memory)")) << "\n";
    for (const auto& e : store.entries()) std::cout << e.key << " (" << e.kind << "): " << e.value << "\n";
}

void openLogBeside(const std::string& profilePath) {
    if (profilePath.empty()) return;
    const auto dir = std::filesystem::path(profilePath).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec) engine::log::openFile((dir / "quimbly.log").string());
}

}  // namespace

int runProgram(int argc, char** argv) {
    const engine::ParsedCommandLine parsed = engine::parseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    const engine::LaunchOptions& opt = *parsed.options;

    const std::string profilePath = engine::PreferencesStore::defaultPath(opt.profile.empty() ? nullptr : opt.profile.c_str());
    if (opt.profileDump) {
        engine::PreferencesStore store(profilePath);
        printProfile(store);
        return kExitOk;
    }
    openLogBeside(profilePath);

    registerComponents();
    std::unique_ptr<engine::DataCatalog> catalog;
    try {
        catalog = engine::DataCatalog::load(dataDirectory(opt.data));
    } catch (const engine::DataError& e) {
        std::cerr << "error: " << e.what() << "\n";
        return kExitData;
    }

    std::string scene = opt.scene;
    if (scene.empty()) {
        if (catalog->hasScene("TitleScreen")) scene = "TitleScreen";
        else if (!catalog->sceneList().empty()) scene = catalog->sceneList().front();
    }
    if (scene.empty() || !catalog->hasScene(scene)) {
        std::cerr << "error: no scene named \"" << scene << "\" (see the scene list in the data folder)\n";
        return kExitUsage;
    }

    if (!opt.headless) engine::log::warn("This build has no window yet: running headless");
    engine::GameSettings settings;
    // Without --seed every launch differs; with it every random draw is fixed.
    settings.seed = opt.seedGiven ? opt.seed : static_cast<uint64_t>(engine::Clock::epochSeconds()) * 2654435761u;
    engine::Random::global().reseed(settings.seed);
    settings.gravity = catalog->settings().gravity;
    settings.fixedStep = catalog->settings().fixedStep;
    engine::Game game(settings, std::make_unique<engine::PreferencesStore>(profilePath));
    game.scene().setSource(catalog.get());
    game.scene().loadSceneNow(scene);

    HeadlessHost host(game);
    host.run(opt.frames);

    if (opt.stats) printStats(std::cout, game);
    return kExitOk;
}

}  // namespace quimbly
