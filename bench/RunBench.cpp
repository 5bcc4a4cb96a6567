// Two costs of a run of the real MainLevel, each against a baseline measured
// in the same run.
//
// BM_RunFrame_PileOf1000: one frame of 1/60 s (input poll, physics steps,
// starts, ticks, late ticks; no drawing) of MainLevel with the character
// alive on top of a pile of 1,000 real blocks. The blocks come from the
// spawner's own table through its spawn call, dropped one by one above the
// pile until that many are alive and every one has frozen, while the
// character rides just above the pile's top with its body out of the
// simulation (so nothing lands on it) and the camera follows it as in a
// climb. Posts come without their columns (see drop()). The character is
// then put down on the pile. While measuring, the spawner's clocks and the
// lava stand still (the lava's schedule emptied and
// its catch-up distance made endless); their components still tick. Each
// iteration times one frame, then one bare PhysicsWorld step of the same
// world. Counters:
//   frame_us, step_us   mean cost of a frame and of a physics step
//   frame_per_step      frame_us / step_us
//   blocks, pile_height_m, bodies, awake_bodies, live_entities, live_components
//                       the world measured
//
// BM_RunBot_FiveSimulatedMinutes: five simulated minutes of MainLevel played
// by the climbing bot (deaths, continue screens and reloads as they come),
// against the very same run replayed from its recorded input (the same game,
// without the bot's looking and planning), and against the same frames of the
// same scene with no input at all (the character stands still until the
// blocks crush it, and so on: a cheaper game than a climb). Counters:
//   sim_s_per_cpu_s          simulated seconds per CPU second with the bot
//   replay_sim_s_per_cpu_s   the same run replayed
//   bot_cost_vs_replay       bot CPU time / replay CPU time: what the bot costs
//   idle_sim_s_per_cpu_s     the frames with no input
//   bot_cost_vs_idle         bot CPU time / idle CPU time
//   deaths, loads, best_score, revive_taps   what the bot's run went through
//
// BM_RunFrame_PileOf1000_With100Pickups: the same frame on the same kind of
// pile, first without pickups (the baseline, 1,000 frames), then with 100
// coins and crates hovering in the shaft above the character. Counters:
//   frame_us, no_pickups_frame_us, with_vs_without, live_pickups, blocks
//
// BM_SavePng_OursVsLibpng: that bot's frame a minute in, written as a PNG by
// our writer and by libpng's (see below).
//
// Every game has a fixed seed and a profile in a fresh temporary folder that
// is removed afterwards, so no run reads or writes the player's own profile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Components.hpp"
#include "bot/ClimbingBot.hpp"
#include "core/GameManager.hpp"
#include "pickups/Pickup.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/host/FramePresenter.hpp"
#include "platform/host/Game.hpp"
#include "platform/input/InputRecording.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/PngFile.hpp"
#include "platform/render/PngLibpng.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/services/WorkerPool.hpp"
#include "platform/render/Window.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Random.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/services/WorkerPool.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/UiSystem.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/CubesFalling.hpp"
#include "world/Tiling.hpp"
#include "world/block.hpp"
#include "world/riseUp.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint64_t kSeed = 20240611;
constexpr float kNever = 1e9f;

// ---- a fresh MainLevel game ----------------------------------------------------------------------

class TempProfile {
public:
    TempProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quimbly-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~TempProfile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;
    std::string file(const char* name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

// The game as the headless program makes it: the real sound bank without a
// device, a profile file (here a temporary one), the catalog's physics
// settings, one seed for every draw. Process-wide game state is reset first,
// so that every run with the same seed is the same run.
class Level {
public:
    Level(const DataCatalog& catalog, const std::string& scene) {
        Korvo::GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
        HostServices services;
        services.store = std::make_unique<PreferencesStore>(profile_.file("profile.sqlite3"));
        services.audio = AudioSystem::headless(audio::SoundBank::load(std::string(QUIMBLY_DATA_DIR) + "/audio/bank.json"));
        services.analytics = std::make_unique<Analytics>();
        services.analytics->setFile(profile_.file("analytics.jsonl"));

        GameSettings settings;
        settings.gravity = catalog.settings().gravity;
        settings.fixedStep = catalog.settings().fixedStep;
        settings.seed = kSeed;
        game_ = std::make_unique<Game>(settings, std::move(services));
        game_->scene().setSource(&catalog);
        Korvo::GameManager::startNextGameInstantly = true;  // a run at once, as --scene gives it
        game_->scene().loadSceneNow(scene);
    }
    ~Level() { game_.reset(); }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    Game& game() { return *game_; }
    Scene& scene() { return game_->scene(); }

private:
    TempProfile profile_;  // outlives the game, whose store is in it
    std::unique_ptr<Game> game_;
};

template <class T>
T& componentOn(Scene& scene, const char* tag) {
    Entity* e = scene.findWithTag(tag);
    T* c = e ? e->get<T>() : nullptr;
    if (!c) throw std::runtime_error(std::string("MainLevel has no such component on the entity tagged ") + tag);
    return *c;
}

// Nothing new falls: every spawn clock of the spawner runs down from forever.
void holdSpawner(CubesFalling& spawner) {
    spawner.delayBlockCam = spawner.delayBlockCamClock = kNever;
    spawner.delayBlockSpecial = spawner.delayBlockSpecialClock = kNever;
    spawner.delayPowerup = spawner.delayPowerupClock = kNever;
    spawner.delayBlockSizeReset = spawner.delayBlockSizeResetClock = kNever;
}

// The lava keeps its height: no speed to follow, no distance that pulls it up.
void holdLava(riseUp& lava) {
    lava.lavaSpeedAtTime.clear();
    lava.currentSpeed = 0;
    lava.minDistanceFromTop = kNever;
}

// An input source that presses nothing, so the frame still polls one.
class NoInput : public InputSource {
public:
    void poll(uint64_t, InputState&) override {}
};

// ---- 1. one frame on a pile of 1,000 blocks ------------------------------------------------------

constexpr int kDropEveryFrames = 3;
constexpr float kDropAbovePile = 6;
constexpr float kRideAbovePile = 3;
constexpr int kBuildFrameLimit = 60 * 60 * 10;  // ten simulated minutes
constexpr int kPutDownFrames = 60 * 4;

bool anyBlockMoving(const CubesFalling& spawner) {
    return std::any_of(spawner.allBlocks.begin(), spawner.allBlocks.end(), [](const Ref<block>& b) {
        const Body* body = b ? b->entity().get<Body>() : nullptr;
        return body && !body->isStatic();
    });
}

class Pile {
public:
    Pile(const DataCatalog& catalog, int blocks) : level_(catalog, "MainLevel") {
        Scene& scene = level_.scene();
        spawner_ = &componentOn<CubesFalling>(scene, "LevelManager");
        holdSpawner(*spawner_);
        holdLava(componentOn<riseUp>(scene, "lava"));
        controller_ = &componentOn<PlayerController>(scene, "Player");
        level_.game().setInputSource(&input_);
        build(blocks);
        putCharacterDown();
    }

    Game& game() { return level_.game(); }
    int blocks() const { return static_cast<int>(spawner_->allBlocks.size()); }
    bool characterAlive() const { return !controller_->playerIsDead; }
    float height() const { return spawner_->stackHeight; }

private:
    Entity& character() { return controller_->entity(); }
    Body& characterBody() { return *character().get<Body>(); }

    // The blocks fall one after another onto the pile's top; the character
    // rides above it with no body in the world, as if it climbed along.
    void build(int target) {
        characterBody().setEnabled(false);
        for (int frame = 0; frame < kBuildFrameLimit; ++frame) {
            const bool missing = blocks() < target;
            if (!missing && !anyBlockMoving(*spawner_)) return;
            character().setPosition({0, spawner_->stackHeight + kRideAbovePile, 0});
            if (missing && frame % kDropEveryFrames == 0) drop();
            game().frame(kFrame);
        }
        throw std::runtime_error("the pile did not settle within ten simulated minutes");
    }

    // A block of the theme's table, from the spawner's own spawn call (the coins
// the table also drops are taken away at once). A post
    // comes without its column: a tilted post can end up in a wall, and its
    // column then grows outside the shaft and falls there for ever.
    void drop() {
        Entity* spawned = spawner_->SpawnWeighted(spawner_->standardBlocksOfTheme(), spawner_->stackHeight + kDropAbovePile);
        // The table rains coins too; the pile is of blocks only.
        if (spawned && !spawned->get<block>()) {
            level_.scene().destroy(spawned);
            return;
        }
        if (Tiling* column = spawned ? spawned->get<Tiling>() : nullptr) column->setEnabled(false);
    }

    // Dropped a little above the top, the character lands and the camera catches up.
    void putCharacterDown() {
        character().setPosition({0, spawner_->stackHeight + kRideAbovePile, 0});
        characterBody().setEnabled(true);
        for (int i = 0; i < kPutDownFrames; ++i) game().frame(kFrame);
    }

    Level level_;
    NoInput input_;
    CubesFalling* spawner_ = nullptr;
    PlayerController* controller_ = nullptr;
};

double secondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pile of the benchmark's size, or nothing (and the benchmark skipped) when it cannot be built.
std::unique_ptr<Pile> pileOrSkip(benchmark::State& state, const DataCatalog& catalog) {
    try {
        return std::make_unique<Pile>(catalog, static_cast<int>(state.range(0)));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void BM_RunFrame_PileOf1000(benchmark::State& state) {
    quimbly::registerComponents();
    const auto catalog = DataCatalog::load(QUIMBLY_DATA_DIR);
    const std::unique_ptr<Pile> built = pileOrSkip(state, *catalog);
    if (!built) return;
    Pile& pile = *built;
    if (!pile.characterAlive()) {
        state.SkipWithError("the character died while being put down on the pile");
        return;
    }
    Game& game = pile.game();
    const float step = game.time().fixedDeltaTime;
    double frames = 0, steps = 0;
    for (auto _ : state) {
        const double f = secondsOf([&] { game.frame(kFrame); });
        const double s = secondsOf([&] { game.physics().step(step); });
        frames += f;
        steps += s;
        state.SetIterationTime(f);
    }
    const double n = static_cast<double>(state.iterations());
    const PhysicsStats physics = game.physics().stats();
    state.counters["frame_us"] = frames / n * 1e6;
    state.counters["step_us"] = steps / n * 1e6;
    state.counters["frame_per_step"] = steps > 0 ? frames / steps : 0;
    state.counters["blocks"] = pile.blocks();
    state.counters["bodies"] = static_cast<double>(physics.bodies);
    state.counters["awake_bodies"] = static_cast<double>(physics.awakeBodies);
    state.counters["live_entities"] = static_cast<double>(game.scene().liveEntityCount());
    state.counters["live_components"] = static_cast<double>(game.scene().liveComponentCount());
    state.counters["pile_height_m"] = pile.height();
    if (!pile.characterAlive()) state.SkipWithError("the character died while measuring");
}

// A fixed count: the pile takes seconds to build, so the benchmark's own
// search for an iteration count would build it several times.
BENCHMARK(BM_RunFrame_PileOf1000)->Arg(1000)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- 1b. the same frame with 100 live pickups ------------------------------------------------------

constexpr int kPickups = 100;
constexpr int kBaselineFrames = 1000;

// Coins and crates hovering in the shaft above the character, out of its
// reach, with their own gravity off so that all of them stay alive: every
// frame each one still works out its drag, its height and the magnet's zone.
void hoverPickups(Scene& scene, const DataCatalog& catalog, float above, int count) {
    const char* kinds[] = {"pickups/coin", "pickups/coin", "pickups/coin", "pickups/crate_shield", "pickups/crate_magnet"};
    Random random(kSeed);
    for (int i = 0; i < count; ++i) {
        const TemplateRef tpl = catalog.findTemplate(std::string("templates/") + kinds[i % 5]);
        Entity* e = scene.spawn(tpl, {random.range(-3.5f, 3.5f), above + 3 + random.range(0.0f, 20.0f), 0});
        if (Body* body = e ? e->get<Body>() : nullptr) body->setGravityScale(0);
    }
    scene.runStarts();
}

void BM_RunFrame_PileOf1000_With100Pickups(benchmark::State& state) {
    quimbly::registerComponents();
    const auto catalog = DataCatalog::load(QUIMBLY_DATA_DIR);
    const std::unique_ptr<Pile> built = pileOrSkip(state, *catalog);
    if (!built) return;
    Pile& pile = *built;
    Game& game = pile.game();
    // The same frame without pickups first, on the same world.
    double baseline = 0;
    for (int i = 0; i < kBaselineFrames; ++i) baseline += secondsOf([&] { game.frame(kFrame); });
    baseline /= kBaselineFrames;
    hoverPickups(game.scene(), *catalog, pile.height(), kPickups);
    double frames = 0;
    for (auto _ : state) {
        const double f = secondsOf([&] { game.frame(kFrame); });
        frames += f;
        state.SetIterationTime(f);
    }
    const double n = static_cast<double>(state.iterations());
    int live = 0;
    for (const auto* p : game.scene().findObjectsOfType<Pickup>()) live += p->entity().alive() ? 1 : 0;
    state.counters["frame_us"] = frames / n * 1e6;
    state.counters["no_pickups_frame_us"] = baseline * 1e6;
    state.counters["with_vs_without"] = baseline > 0 ? frames / n / baseline : 0;
    state.counters["live_pickups"] = live;
    state.counters["blocks"] = pile.blocks();
    if (!pile.characterAlive()) state.SkipWithError("the character died while measuring");
}

BENCHMARK(BM_RunFrame_PileOf1000_With100Pickups)->Arg(1000)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- 2. the bot's run against an idle one --------------------------------------------------------

constexpr int kFiveMinutes = 5 * 60 * 60;  // frames of 1/60 s

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct RunFigures {
    double cpu = 0;
    int deaths = 0;
    int loads = 0;  // the level's loads after the first
    int bestScore = 0;
    int reviveTaps = 0;

    // The same run: everything but the time it took.
    bool sameRunAs(const RunFigures& o) const {
        return deaths == o.deaths && loads == o.loads && bestScore == o.bestScore && reviveTaps == o.reviveTaps;
    }
};

// Follows the character from frame to frame: a character entity not seen
// before is a new load of the level, a controller turning dead is a death.
class RunWatch {
public:
    void look(Scene& scene, RunFigures& figures) {
        Entity* character = scene.findWithTag("Player");
        const PlayerController* controller = character ? character->get<PlayerController>() : nullptr;
        if (!controller) return;
        if (character->id() != characterId_) {
            if (characterId_ != 0) ++figures.loads;
            characterId_ = character->id();
            wasDead_ = false;
        }
        if (controller->playerIsDead && !wasDead_) ++figures.deaths;
        wasDead_ = controller->playerIsDead;
        figures.bestScore = std::max(figures.bestScore, Korvo::GameManager::score);
    }

private:
    uint64_t characterId_ = 0;  // entity ids start at 1
    bool wasDead_ = false;
};

// How a run is played: by the bot, from a recording of the bot's input, or
// with no input at all.
enum class Player { bot, replay, idle };

// CPU seconds of `frames` frames of a freshly loaded MainLevel; the load
// itself is not counted. With `record`, the bot's input goes into it too
// (recording costs a little: that run is not one to time); with
// Player::replay, `recording` is what is played.
RunFigures playLevel(const DataCatalog& catalog, int frames, Player player, InputRecording* recording = nullptr) {
    Level level(catalog, "MainLevel");
    quimbly::ClimbingBot bot(level.game());
    std::optional<RecordingInputSource> recorder;
    std::optional<ReplayInputSource> replay;
    if (player == Player::bot && recording) {
        recorder.emplace(&bot, *recording, level.game().time());
        level.game().setInputSource(&*recorder);
    } else if (player == Player::bot) {
        level.game().setInputSource(&bot);
    } else if (player == Player::replay) {
        replay.emplace(*recording);
        level.game().setInputSource(&*replay);
    }
    RunFigures figures;
    RunWatch watch;
    const double start = cpuSeconds();
    for (int i = 0; i < frames; ++i) {
        level.game().frame(kFrame);
        watch.look(level.scene(), figures);
    }
    figures.cpu = cpuSeconds() - start;
    if (recorder) recorder->finish();
    figures.reviveTaps = bot.reviveTaps();
    return figures;
}

void BM_RunBot_FiveSimulatedMinutes(benchmark::State& state) {
    quimbly::registerComponents();
    const auto catalog = DataCatalog::load(QUIMBLY_DATA_DIR);
    InputRecording recording{kSeed, "MainLevel", "", {}};
    const RunFigures recorded = playLevel(*catalog, kFiveMinutes, Player::bot, &recording);
    double bot = 0, replayed = 0, idle = 0;
    RunFigures last;
    bool same = true, replaysSame = true;
    for (auto _ : state) {
        last = playLevel(*catalog, kFiveMinutes, Player::bot);
        RunFigures again = playLevel(*catalog, kFiveMinutes, Player::replay, &recording);
        const RunFigures still = playLevel(*catalog, kFiveMinutes, Player::idle);
        same = same && last.sameRunAs(recorded);
        // The replay taps through its recording, not through a bot.
        again.reviveTaps = last.reviveTaps;
        replaysSame = replaysSame && again.sameRunAs(last);
        bot += last.cpu;
        replayed += again.cpu;
        idle += still.cpu;
        state.SetIterationTime(last.cpu);
    }
    const double simulated = static_cast<double>(state.iterations()) * kFiveMinutes * kFrame;
    state.counters["sim_s_per_cpu_s"] = bot > 0 ? simulated / bot : 0;
    state.counters["replay_sim_s_per_cpu_s"] = replayed > 0 ? simulated / replayed : 0;
    state.counters["bot_cost_vs_replay"] = replayed > 0 ? bot / replayed : 0;
    state.counters["idle_sim_s_per_cpu_s"] = idle > 0 ? simulated / idle : 0;
    state.counters["bot_cost_vs_idle"] = idle > 0 ? bot / idle : 0;
    state.counters["deaths"] = last.deaths;
    state.counters["loads"] = last.loads;
    state.counters["best_score"] = last.bestScore;
    state.counters["revive_taps"] = last.reviveTaps;
    if (!same) state.SkipWithError("two runs with the same seed went differently");
    else if (!replaysSame) state.SkipWithError("the replay of the bot's run went differently");
}

BENCHMARK(BM_RunBot_FiveSimulatedMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// ---- 3. a busy frame drawn without a GPU, and with one --------------------------------------------

namespace {

// A minute into a run played by the bot (the same seed every time), each
// iteration runs one frame of the game, drawn offscreen at the window's
// 450 x 800 without a GPU (what a machine without one, or a browser's
// canvas, draws with). The frame's draw list is then built again and drawn by
// itself three ways: by our span rasteriser (what the game uses), by SDL's
// own software renderer (the old way, the baseline), and as a bare SDL clear
// and fill of the whole output (the floor of any frame). Counters:
//   frame_ms          the game's frame with its drawing (the iteration time)
//   budget_per_frame  frame_ms / 16.7 ms, the 60 Hz budget (aim: at most 0.72, 12 ms)
//   build_ms          the draw list built (the world pass and the interface)
//   spans_ms          the list drawn by the span rasteriser, in bands on the
//                     program's worker threads (lanes: how many, the caller's included)
//   one_thread_ms, spans_vs_one_thread   the same list drawn by the spans on
//                     the calling thread alone, and spans_ms over it
//   sdl_ms            the same list drawn by SDL's software renderer
//   spans_vs_sdl      spans_ms / sdl_ms
//   fill_ms, spans_vs_fill   a bare SDL clear and fill of the output, and spans_ms over it
//   triangles         triangles in the list
struct BusyRun {
    BusyRun() : level(catalog(), "MainLevel"), bot(level.game()) {
        level.game().setInputSource(&bot);
        for (int i = 0; i < 60 * 60; ++i) level.game().frame(kFrame);
        graphics.addLayer([this](const FrameContext& f) { level.game().ui().draw(f); });
        graphics.setWorldText(&level.game().ui().worldLabels());
    }
    static const DataCatalog& catalog() {
        static const auto loaded = [] {
            quimbly::registerComponents();
            return DataCatalog::load(QUIMBLY_DATA_DIR);
        }();
        return *loaded;
    }
    Level level;
    quimbly::ClimbingBot bot;
    Graphics graphics;
};

void BM_DrawBusyRun_Software450x800(benchmark::State& state) {
    BusyRun run;
    auto out = SdlRenderer::offscreen(450, 800);
    auto sdl = SdlRenderer::offscreen(450, 800, SdlRenderer::Raster::Sdl);
    auto alone = SdlRenderer::offscreen(450, 800);
    WorkerPool noHelpers(0);
    if (!out || !sdl || !alone) {
        state.SkipWithError("no offscreen software renderer");
        return;
    }
    const Letterbox box = out->letterbox(run.graphics.canvasSize());
    const Rect screen{0, 0, 450, 800};
    const DrawList empty;
    alone->drawSpansOn(noHelpers);
    double frames = 0, builds = 0, spans = 0, ones = 0, sdls = 0, fills = 0, triangles = 0;
    {
        FramePresenter presenter(run.level.game(), run.graphics, *out);
        for (auto _ : state) {
            const double f = secondsOf([&] { run.level.game().frame(kFrame); });
            const Game& game = run.level.game();
            builds += secondsOf([&] { run.graphics.drawFrame(run.level.scene(), game.stats().physicsSteps, 0.5f, 1.0f / box.scale()); });
            const DrawList& list = run.graphics.drawList();
            spans += secondsOf([&] { out->render(list, run.graphics.textures(), box); });
            ones += secondsOf([&] { alone->render(list, run.graphics.textures(), box); });
            sdls += secondsOf([&] { sdl->render(list, run.graphics.textures(), box); });
            fills += secondsOf([&] {
                sdl->render(empty, run.graphics.textures(), box);
                sdl->fillRectsDirect(&screen, 1, {0.3f, 0.2f, 0.1f, 1});
            });
            triangles += static_cast<double>(list.indices().size() / 3);
            frames += f;
            state.SetIterationTime(f);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frames / n * 1e3;
    state.counters["budget_per_frame"] = frames / n / (1.0 / 60.0);
    state.counters["build_ms"] = builds / n * 1e3;
    state.counters["spans_ms"] = spans / n * 1e3;
    state.counters["lanes"] = WorkerPool::shared().lanes();
    state.counters["one_thread_ms"] = ones / n * 1e3;
    state.counters["spans_vs_one_thread"] = ones > 0 ? spans / ones : 0;
    state.counters["sdl_ms"] = sdls / n * 1e3;
    state.counters["spans_vs_sdl"] = sdls > 0 ? spans / sdls : 0;
    state.counters["fill_ms"] = fills / n * 1e3;
    state.counters["spans_vs_fill"] = fills > 0 ? spans / fills : 0;
    state.counters["triangles"] = triangles / n;
}

BENCHMARK(BM_DrawBusyRun_Software450x800)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// The same busy frame drawn at the headless screenshot's 720 x 1280, written
// as a PNG by our writer and by libpng's at its fast setting (the game's
// writer before ours), one after the other each iteration; the iteration time
// is ours. Ours on the game's shared pool (lanes:0) and on one thread
// (lanes:1). Counters: ours_ms, libpng_ms, ours_per_libpng, the files'
// ours_KiB and libpng_KiB, and the lanes ours ran on.
void BM_SavePng_OursVsLibpng(benchmark::State& state) {
    std::unique_ptr<WorkerPool> own;
    if (state.range(0) > 0) own = std::make_unique<WorkerPool>(static_cast<int>(state.range(0)) - 1);
    WorkerPool& pool = own ? *own : WorkerPool::shared();
    BusyRun run;
    auto out = SdlRenderer::offscreen(720, 1280);
    if (!out) {
        state.SkipWithError("no offscreen software renderer");
        return;
    }
    Image frame;
    {
        FramePresenter presenter(run.level.game(), run.graphics, *out);
        run.level.game().frame(kFrame);
        frame = out->readPixels();
    }
    TempProfile dir;
    const std::string oursPath = dir.file("ours.png"), libpngPath = dir.file("libpng.png");
    double ours = 0, libpng = 0;
    std::string error;
    for (auto _ : state) {
        bool written = false;
        const double o = secondsOf([&] {
            written = savePng(frame.data(), frame.width(), frame.height(), frame.width(), oursPath, error, pool);
        });
        const double l = secondsOf([&] {
            written = written && savePngWithLibpng(frame.data(), frame.width(), frame.height(), frame.width(), libpngPath, error);
        });
        if (!written) {
            state.SkipWithError(error.c_str());
            return;
        }
        ours += o;
        libpng += l;
        state.SetIterationTime(o);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lanes"] = pool.lanes();
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["libpng_ms"] = libpng / n * 1e3;
    state.counters["ours_per_libpng"] = libpng > 0 ? ours / libpng : 0;
    state.counters["ours_KiB"] = static_cast<double>(std::filesystem::file_size(oursPath)) / 1024;
    state.counters["libpng_KiB"] = static_cast<double>(std::filesystem::file_size(libpngPath)) / 1024;
}

BENCHMARK(BM_SavePng_OursVsLibpng)->ArgName("lanes")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same busy frame in a real window (it needs a display; under Xvfb, for
// instance), each iteration one frame of the game drawn and presented:
//   _SoftwareWindow450x800  SDL's software renderer for the window (as on a
//                           machine without a GPU): our spans, shown through it
//   _SoftwareWindow450x800_SdlTriangles   the same window drawn the old way, by
//                           SDL's software renderer itself: the baseline
//   _Gpu1080x1920           the accelerated renderer SDL finds, at a phone's
//                           full size (under Xvfb that is Mesa's software
//                           OpenGL: a CPU standing in for a GPU)
// Counters: frame_ms, budget_per_frame (frame_ms / 16.7 ms), present_ms (of
// it, showing the frame), and the renderer's kind (spans 1: our rasteriser).
void busyRunInWindow(benchmark::State& state, int width, int height, bool software,
                     SdlRenderer::Raster raster = SdlRenderer::Raster::Spans) {
    // SDL reads its hints from the environment too; the window's renderer is
    // the one asked for here.
    if (software) setenv("SDL_RENDER_DRIVER", "software", 1);
    else unsetenv("SDL_RENDER_DRIVER");
    auto window = Window::open({"Quimbly bench", width, height, false});
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    auto out = SdlRenderer::forWindow(window->handle(), false, raster);
    if (!out) {
        state.SkipWithError("no renderer for the window");
        return;
    }
    BusyRun run;
    FramePresenter presenter(run.level.game(), run.graphics, *out);
    double frames = 0, presents = 0;
    for (auto _ : state) {
        double p = 0;
        const double f = secondsOf([&] {
            run.level.game().frame(kFrame);
            p = secondsOf([&] { out->present(); });
        });
        frames += f;
        presents += p;
        state.SetIterationTime(f);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frames / n * 1e3;
    state.counters["budget_per_frame"] = frames / n / (1.0 / 60.0);
    state.counters["present_ms"] = presents / n * 1e3;
    state.counters["spans"] = out->drawsSpans() ? 1 : 0;
    unsetenv("SDL_RENDER_DRIVER");
}

void BM_DrawBusyRun_SoftwareWindow450x800(benchmark::State& state) { busyRunInWindow(state, 450, 800, true); }
BENCHMARK(BM_DrawBusyRun_SoftwareWindow450x800)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_DrawBusyRun_SoftwareWindow450x800_SdlTriangles(benchmark::State& state) {
    busyRunInWindow(state, 450, 800, true, SdlRenderer::Raster::Sdl);
}
BENCHMARK(BM_DrawBusyRun_SoftwareWindow450x800_SdlTriangles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_DrawBusyRun_Gpu1080x1920(benchmark::State& state) { busyRunInWindow(state, 1080, 1920, false); }
BENCHMARK(BM_DrawBusyRun_Gpu1080x1920)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
