// The cost of one frame of the game (every component's hooks and the physics
// steps of the frame) with 300, 1,000 and 3,000 blocks resting in a pile,
// against the physics step alone of the same scene and against raw Box2D
// stepping the same bodies, measured side by side in one run.
//
// The scene: a camera, a character, the spawner (its clocks set so that
// nothing spawns while measuring) and 1,000 blocks dropped in a grid onto a
// floor, run until every block has frozen. Each iteration then times one
// frame of 1/60 s and one bare physics step of the same game, interleaved.
// Counters:
//   frame_us, step_us   the mean cost of a frame and of a physics step
//   raw_step_us         a step of a bare b2World holding the same bodies and boxes
//   frame_per_step      frame_us / step_us: what the game adds to the physics
//   frame_per_raw_step  frame_us / raw_step_us (aim: at most 1.5)
//   step_per_raw_step   step_us / raw_step_us: what the engine adds to Box2D
//   frozen              blocks frozen when measuring (should be all)
//
// Also: five simulated minutes of the real MainLevel played headless (no
// character yet, so the pile, the lava and the scenery run on their own),
// against the same frames of a scene that holds only the camera, run side by
// side in each iteration. Counters:
//   sim_s_per_cpu_s         simulated seconds per CPU second of the MainLevel run
//   empty_sim_s_per_cpu_s   the same for the camera-only scene (the engine's bare frame)
//   cost_vs_empty           MainLevel CPU time / camera-only CPU time
//   max_live_entities       the most entities alive at once in the MainLevel run
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/Components.hpp"
#include "core/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/host/Game.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Scene.hpp"
#include "world/block.hpp"

using namespace engine;

namespace {

constexpr int kColumns = 20;
constexpr float kSize = 0.5f;
constexpr float kFrame = 1.0f / 60.0f;

std::string blockEntity(int index) {
    const float x = -4.75f + (index % kColumns) * kSize;
    const float y = 0.26f + (index / kColumns) * (kSize + 0.02f);
    return R"({ "name": "B)" + std::to_string(index) + R"(", "tag": "block", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "scale": 0.5, "components": [
        { "type": "Body", "kind": "dynamic", "gravityScale": 1, "fixedRotation": true },
        { "type": "BoxCollider" }, { "type": "block", "sleepTimer": 0.05 } ] })";
}

std::string pileScene(int blocks) {
    std::string scene = R"({ "entities": [
        { "name": "Camera", "tag": "MainCamera", "position": [0, -100] },
        { "name": "Player", "tag": "Player", "position": [0, 2] },
        { "name": "Floor", "tag": "block", "position": [0, -0.5], "scale": [12, 1],
          "components": [ { "type": "Body", "kind": "static" }, { "type": "BoxCollider" } ] },
        { "name": "LevelManager", "tag": "LevelManager", "components": [
            { "type": "CubesFalling", "delayBlockCam": 1e9, "delayBlockSpecial": 1e9, "delayPowerup": 1e9,
              "blocksSpecial": [ { "obj": null, "weight": 1 } ] },
            { "type": "ActiveMutators" } ] })";
    for (int i = 0; i < blocks; ++i) scene += ",\n" + blockEntity(i);
    return scene + "] }";
}

struct Pile {
    std::unique_ptr<DataCatalog> catalog;
    std::unique_ptr<Game> game;

    explicit Pile(int blocks) {
        quimbly::registerComponents();
        Korvo::GameManager::resetProcessState();
        catalog = DataCatalog::fromFiles("bench", {{"scenes.json", R"({ "scenes": ["Pile"] })"},
                                                   {"scenes/Pile.json", pileScene(blocks)}});
        game = std::make_unique<Game>(GameSettings{});
        game->scene().setSource(catalog.get());
        game->scene().loadSceneNow("Pile");
        for (int i = 0; i < 60 * 20 && frozen() < blocks; ++i) game->frame(kFrame);
    }
    ~Pile() { game.reset(); }

    int frozen() const {
        int n = 0;
        for (const block* b : game->scene().findObjectsOfType<block>())
            if (b->entity().get<Body>()->isStatic()) ++n;
        return n;
    }
};

// A bare Box2D world with the game's bodies as they are now: the same kinds,
// places and boxes, in the same order.
struct RawCopy {
    b2World world{b2Vec2(0, -9.81f)};

    explicit RawCopy(const Scene& scene) {
        for (const Body* b : scene.findObjectsOfType<Body>()) {
            const Entity& e = b->entity();
            b2BodyDef def;
            def.type = b->isStatic() ? b2_staticBody : b->isDynamic() ? b2_dynamicBody : b2_kinematicBody;
            def.position.Set(e.position().x, e.position().y);
            def.fixedRotation = true;
            def.awake = !b->isSleeping();
            b2Body* body = world.CreateBody(&def);
            for (const BoxCollider* c : boxesOf(e)) {
                const Vec3 scale = e.lossyScale();
                b2PolygonShape box;
                box.SetAsBox(0.5f * c->size().x * scale.x, 0.5f * c->size().y * scale.y,
                           b2Vec2(c->offset().x * scale.x, c->offset().y * scale.y), 0);
                b2FixtureDef fixture;
                fixture.shape = &box;
                fixture.density = 1;
                fixture.isSensor = c->isSensor();
                body->CreateFixture(&fixture);
            }
        }
    }
    static std::vector<const BoxCollider*> boxesOf(const Entity& e) {
        std::vector<const BoxCollider*> out;
        for (const auto& c : e.components())
            if (const auto* box = dynamic_cast<const BoxCollider*>(c.get())) out.push_back(box);
        return out;
    }
    void step(float dt) { world.Step(dt, 8, 3); }
};

double secondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WorldFrame_RestingPile(benchmark::State& state) {
    Pile pile(static_cast<int>(state.range(0)));
    Game& game = *pile.game;
    const float step = game.time().fixedDeltaTime;
    RawCopy raw(game.scene());
    double frames = 0, steps = 0, rawSteps = 0;
    for (auto _ : state) {
        const double f = secondsOf([&] { game.frame(kFrame); });
        const double s = secondsOf([&] { game.physics().step(step); });
        const double r = secondsOf([&] { raw.step(step); });
        frames += f;
        steps += s;
        rawSteps += r;
        state.SetIterationTime(f + s + r);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frames / n * 1e6;
    state.counters["step_us"] = steps / n * 1e6;
    state.counters["raw_step_us"] = rawSteps / n * 1e6;
    state.counters["frame_per_step"] = steps > 0 ? frames / steps : 0;
    state.counters["frame_per_raw_step"] = rawSteps > 0 ? frames / rawSteps : 0;
    state.counters["step_per_raw_step"] = rawSteps > 0 ? steps / rawSteps : 0;
    state.counters["frozen"] = pile.frozen();
}

BENCHMARK(BM_WorldFrame_RestingPile)->Arg(300)->Arg(1000)->Arg(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- the real MainLevel over five simulated minutes ---------------------------------------------

constexpr int kFiveMinutes = 5 * 60 * 60;  // frames of 1/60 s

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of `frames` frames of a freshly loaded scene; the load itself is not counted.
// The game's real sound bank, without a device: breaking blocks and theme
// switches play their sounds as in the game.
double cpuSecondsOfRun(const DataCatalog& catalog, const std::string& scene, int frames, size_t* maxLive = nullptr) {
    Korvo::GameManager::resetProcessState();
    GameSettings settings;
    settings.gravity = catalog.settings().gravity;
    settings.fixedStep = catalog.settings().fixedStep;
    settings.seed = 1;
    HostServices services;
    services.audio = AudioSystem::headless(audio::SoundBank::load(std::string(QUIMBLY_DATA_DIR) + "/audio/bank.json"));
    Game game(settings, std::move(services));
    game.scene().setSource(&catalog);
    game.scene().loadSceneNow(scene);
    const double start = cpuSeconds();
    for (int i = 0; i < frames; ++i) game.frame(kFrame);
    const double spent = cpuSeconds() - start;
    if (maxLive) *maxLive = game.stats().maxLiveEntities;
    return spent;
}

void BM_MainLevel_FiveSimulatedMinutes(benchmark::State& state) {
    quimbly::registerComponents();
    const auto mainLevel = DataCatalog::load(QUIMBLY_DATA_DIR);
    const auto empty = DataCatalog::fromFiles(
        "bench", {{"scenes.json", R"({ "scenes": ["Camera"] })"},
                  {"scenes/Camera.json", R"({ "entities": [ { "name": "MainCamera", "tag": "MainCamera",
                      "position": [0, 5.5, -16], "components": [ { "type": "Camera" } ] } ] })"}});
    double level = 0, bare = 0;
    size_t maxLive = 0;
    for (auto _ : state) {
        const double l = cpuSecondsOfRun(*mainLevel, "MainLevel", kFiveMinutes, &maxLive);
        const double b = cpuSecondsOfRun(*empty, "Camera", kFiveMinutes);
        level += l;
        bare += b;
        state.SetIterationTime(l);
    }
    const double simulated = static_cast<double>(state.iterations()) * kFiveMinutes * kFrame;
    state.counters["sim_s_per_cpu_s"] = level > 0 ? simulated / level : 0;
    state.counters["empty_sim_s_per_cpu_s"] = bare > 0 ? simulated / bare : 0;
    state.counters["cost_vs_empty"] = bare > 0 ? level / bare : 0;
    state.counters["max_live_entities"] = static_cast<double>(maxLive);
}

BENCHMARK(BM_MainLevel_FiveSimulatedMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
