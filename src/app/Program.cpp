#include "app/Program.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Components.hpp"
#include "app/Icon.hpp"
#include "app/Stats.hpp"
#include "app/TutorialProgress.hpp"
#include "bot/ClimbingBot.hpp"
#include "core/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/data/DataError.hpp"
#include "platform/host/Game.hpp"
#include "platform/host/HeadlessHost.hpp"
#include "platform/host/PlayerHost.hpp"
#include "platform/input/InputRecording.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/CommandLine.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/WorkerPool.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/UiSystem.hpp"
#include "player/Controls.hpp"
#include "world/ThemeOption.hpp"

#ifndef QUIMBLY_DATA_DIR
#define QUIMBLY_DATA_DIR "data"
#endif

namespace quimbly {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitData = 3;

// The data folder: --data, else $QUIMBLY_DATA, else the installed one beside
// the executable (<prefix>/bin/quimbly, <prefix>/share/quimbly/data), else the
// one of the executable's source tree, else ./data.
std::string dataDirectory(const std::string& option) {
    if (!option.empty()) return option;
    if (const char* env = std::getenv("QUIMBLY_DATA"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = exe.parent_path().parent_path() / "share" / "quimbly" / "data";
        if (std::filesystem::is_directory(installed / "scenes", ec)) return installed.string();
    }
    if (std::filesystem::is_directory(QUIMBLY_DATA_DIR)) return QUIMBLY_DATA_DIR;
    return "data";
}

void printProfile(const engine::PreferencesStore& store) {
    std::cout << "profile: " << (store.persistent() ? store.path() : std::string("(in memory)")) << "\n";
    for (const auto& e : store.entries()) std::cout << e.key << " (" << e.kind << "): " << e.value << "\n";
}

// A file next to the profile (the log, analytics); empty with no profile.
std::string besideProfile(const std::string& profilePath, const char* name) {
    if (profilePath.empty()) return {};
    const auto dir = std::filesystem::path(profilePath).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return ec ? std::string() : (dir / name).string();
}

// Whether `path` can be written, tried by opening it; a file made by trying is
// removed again.
bool canWrite(const std::string& path) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    if (std::filesystem::is_directory(path, ec)) return false;
    const bool opened = static_cast<bool>(std::ofstream(path, std::ios::app));
    if (opened && !existed) std::filesystem::remove(path, ec);
    return opened;
}

// The game's own options, beside the engine's.
const char* const kTheme = "--theme";
const char* const kBot = "--bot";
const char* const kSample = "--sample";
const char* const kMenu = "--menu";
const char* const kWriteIcons = "--write-icons";

// Resident memory of this process in KiB, from /proc; 0 where there is none.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// With --sample SECONDS a headless run prints one line of figures every
// SECONDS of real time, for a soak test to follow memory and counts.
class Sampler {
public:
    Sampler(engine::Game& game, double seconds) : game_(game), every_(seconds) {}
    void afterFrame() {
        ++frames_;
        const auto now = Clock::now();
        const double since = std::chrono::duration<double>(now - last_).count();
        if (since < every_) return;
        std::cout << "sample: seconds " << std::chrono::duration<double>(now - start_).count() << " frames " << frames_
                  << " rss_kib " << residentKiB() << " entities " << game_.scene().liveEntityCount() << " bodies "
                  << game_.physics().stats().bodies << " frame_us " << since * 1e6 / static_cast<double>(frames_ - lastFrames_)
                  << std::endl;
        last_ = now;
        lastFrames_ = frames_;
    }

private:
    using Clock = std::chrono::steady_clock;
    engine::Game& game_;
    double every_;
    Clock::time_point start_ = Clock::now(), last_ = start_;
    uint64_t frames_ = 0, lastFrames_ = 0;
};

std::vector<engine::GameOption> gameOptions() {
    return {
        {kTheme, "Level theme the run starts in: mineshaft, ice or factory", true, {"mineshaft", "ice", "factory"}},
        {kBot, "The climbing bot plays (with --record its input is recorded)", false, {}},
        {kSample, "Headless: print memory, entities, bodies and frame cost every SECONDS of real time", true, {}},
        {kMenu, "With --scene MainLevel: open it in its menu state instead of starting a run at once", false, {}},
        {kWriteIcons, "Draw the program's icon in every size into DIR/<N>x<N>/apps/quimbly.png, then exit", true, {}},
    };
}

}  // namespace

int runProgram(int argc, char** argv) {
    const engine::ParsedCommandLine parsed = engine::parseCommandLine(argc, argv, std::cout, std::cerr, gameOptions());
    if (!parsed.options) return parsed.exitCode;
    const engine::LaunchOptions& opt = *parsed.options;
    if (opt.has(kWriteIcons)) return writeIcons(opt.value(kWriteIcons)) ? kExitOk : 1;
    const bool botPlays = opt.has(kBot);
    double sampleSeconds = 0;
    if (opt.has(kSample)) {
        const std::string text = opt.value(kSample);
        char* end = nullptr;
        sampleSeconds = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !(sampleSeconds > 0 && sampleSeconds <= 86400)) {
            std::cerr << "--sample: expected a number of seconds from 0 to 86400, got \"" << text << "\"\n";
            return kExitUsage;
        }
    }
    if (botPlays && !opt.replay.empty()) {
        std::cerr << "--bot and --replay cannot be used together (a replay already holds the bot's input)\n";
        return kExitUsage;
    }

    const std::string profilePath = engine::PreferencesStore::defaultPath(opt.profile.empty() ? nullptr : opt.profile.c_str());
    if (opt.profileDump) {
        engine::PreferencesStore store(profilePath);
        printProfile(store);
        return kExitOk;
    }
    if (const std::string logFile = besideProfile(profilePath, "quimbly.log"); !logFile.empty())
        engine::log::openFile(logFile);

    // A replay starts where its recording started, with the same seed.
    std::optional<engine::InputRecording> replay;
    if (!opt.replay.empty()) {
        try {
            replay = engine::InputRecording::load(opt.replay);
        } catch (const engine::InputRecordingError& e) {
            std::cerr << "error: " << e.what() << "\n";
            return kExitUsage;
        }
    }

    // A recording that cannot be written is found now, not after the run.
    if (!opt.record.empty() && !canWrite(opt.record)) {
        std::cerr << "error: --record " << opt.record << ": cannot write there\n";
        return kExitUsage;
    }

    // Work that comes out the same at every start is kept here (empty: none is kept).
    const std::filesystem::path cacheFolder = engine::PlayerHost::cacheFolder();
    // The sound bank is read on another thread while the game data loads
    // (where the build has threads; else when it is asked for).
    const std::string bankPath = (std::filesystem::path(dataDirectory(opt.data)) / "audio" / "bank.json").string();
    const std::filesystem::path bankMark = cacheFolder.empty() ? cacheFolder : cacheFolder / "bank-checked";
    const std::launch beside = engine::WorkerPool::beside();
    std::future<engine::audio::SoundBank> bankLoading =
        std::async(beside, [bankPath, bankMark] { return engine::audio::SoundBank::load(bankPath, bankMark); });
    // So is the player's profile, which is opened and checked whole.
    std::future<std::unique_ptr<engine::PreferencesStore>> storeOpening =
        std::async(beside, [profilePath] { return std::make_unique<engine::PreferencesStore>(profilePath); });

    registerComponents();
    std::unique_ptr<engine::DataCatalog> catalog;
    try {
        catalog = engine::DataCatalog::load(dataDirectory(opt.data),
                                            cacheFolder.empty() ? cacheFolder : cacheFolder / "data-checked");
    } catch (const engine::DataError& e) {
        std::cerr << "error: " << e.what() << "\n";
        return kExitData;
    }

    // The sounds are ready before the first frame.
    std::unique_ptr<engine::AudioSystem> audio;
    try {
        auto bank = bankLoading.get();
        if (!cacheFolder.empty()) bank.musicCacheFile = cacheFolder / "music-stems.bin";
        audio = opt.headless ? engine::AudioSystem::headless(std::move(bank), engine::AudioSystem::Calls::Forgotten) : engine::AudioSystem::withDevice(std::move(bank));
    } catch (const engine::DataError& e) {
        std::cerr << "error: " << e.what() << "\n";
        return kExitData;
    }

    std::string scene = replay ? replay->scene : opt.scene;
    if (scene.empty()) {
        if (catalog->hasScene("TitleScreen")) scene = "TitleScreen";
        else if (!catalog->sceneList().empty()) scene = catalog->sceneList().front();
    }
    if (scene.empty() || !catalog->hasScene(scene)) {
        std::cerr << "error: " << (replay ? opt.replay + ": " : std::string()) << "no scene named \"" << scene << "\" (see the scene list in the data folder)\n";
        return kExitUsage;
    }

    engine::GameSettings settings;
    // Without --seed every launch differs; with it every random draw is fixed.
    settings.seed = replay ? replay->seed
                    : opt.seedGiven ? opt.seed
                                    : static_cast<uint64_t>(engine::Clock::epochSeconds()) * 2654435761u;
    settings.gravity = catalog->settings().gravity;
    settings.fixedStep = catalog->settings().fixedStep;

    engine::HostServices services;
    services.store = storeOpening.get();
    services.audio = std::move(audio);
    services.purchases = std::make_unique<engine::Purchases>();
    // The test store's purchases bought and not yet granted outlast the
    // process in a ledger beside the profile, as a store keeps them on the
    // player's account.
    services.purchases->enableTestStore(opt.testStore, profilePath.empty() ? std::string() : profilePath + ".test-store.json");
    services.analytics = std::make_unique<engine::Analytics>();
    services.analytics->setFile(besideProfile(profilePath, "analytics.jsonl"));
    engine::Game game(settings, std::move(services));
    if (!cacheFolder.empty()) game.ui().fonts().keepAtlasesIn(cacheFolder / "glyphs");
    engine::Graphics graphics;
    if (!cacheFolder.empty()) graphics.textures().keepPaintedIn(cacheFolder / "textures");
    graphics.addLayer([&game](const engine::FrameContext& frame) { game.ui().draw(frame); });
    graphics.setWorldText(&game.ui().worldLabels());
    game.scene().setSource(catalog.get());
    // Named on the command line (or replayed), the main level is entered as
    // a returning player's play press enters it: the run starts at once.
    if (scene == "MainLevel" && !opt.has(kMenu)) Korvo::GameManager::startNextGameInstantly = true;
    game.scene().loadSceneNow(scene);
    const std::string theme = replay ? replay->theme : opt.value(kTheme);
    if (!theme.empty()) {
        ThemeOption::apply(game.scene(), theme);
        engine::Entity& holder = game.scene().createEntity("ThemeOption");
        holder.keepAcrossLoads();
        holder.add<ThemeOption>().theme = theme;
    }

    if (opt.stats) {  // what the stats say of the tutorial once it has gone
        engine::Entity& holder = game.scene().createEntity("TutorialProgress");
        holder.keepAcrossLoads();
        holder.add<TutorialProgress>();
    }

    int result = kExitOk;
    std::unique_ptr<engine::PlayerHost> window;
    if (!opt.headless && !replay) {
        engine::HostOptions host;
        host.mouseAsTouch = opt.mouseTouch;
        host.bindings = playerControls();
        host.fullscreen = opt.fullscreen;
        host.frames = opt.frames;
        host.screenshotPath = opt.screenshot;
        // Without one the host has said why; the game goes on headless.
        window = engine::PlayerHost::open(game, graphics, host);
    }

    // The bot plays in place of the window's input (keeping its keys and
    // screen size); a recording then holds what the bot pressed.
    std::unique_ptr<ClimbingBot> bot;
    if (botPlays) {
        bot = std::make_unique<ClimbingBot>(game, game.inputSource());
        game.setInputSource(bot.get());
    }

    engine::InputRecording recording{settings.seed, scene, opt.value(kTheme), {}};
    std::unique_ptr<engine::RecordingInputSource> recorder;
    if (!opt.record.empty()) {
        recorder = std::make_unique<engine::RecordingInputSource>(game.inputSource(), recording, game.time());
        game.setInputSource(recorder.get());
    }
    std::unique_ptr<engine::ReplayInputSource> player;
    if (replay) {
        player = std::make_unique<engine::ReplayInputSource>(*replay);
        game.setInputSource(player.get());
    }

    if (window) {
        result = window->run();
    } else if (replay) {
        const uint64_t frames = opt.frames > 0 ? std::min<uint64_t>(opt.frames, replay->frames.size()) : replay->frames.size();
        result = engine::HeadlessHost(game, graphics).run(frames, opt.screenshot,
                                                  [&](uint64_t i) { return replay->frames[i].deltaTime; });
    } else if (opt.has(kSample)) {
        Sampler sampler(game, sampleSeconds);
        result = engine::HeadlessHost(game, graphics).run(opt.frames, opt.screenshot, nullptr, [&] { sampler.afterFrame(); });
    } else {
        result = engine::HeadlessHost(game, graphics).run(opt.frames, opt.screenshot);
    }

    if (recorder) {
        recorder->finish();
        game.setInputSource(recorder->inner());
        try {
            recording.save(opt.record);
            engine::log::info("Recorded {} frames to {}", recording.frames.size(), opt.record);
        } catch (const engine::InputRecordingError& e) {
            engine::log::error("{}", e.what());
            result = result == 0 ? 1 : result;
        }
    }

    if (opt.stats) printStats(std::cout, game);
    return result;
}

}  // namespace quimbly
