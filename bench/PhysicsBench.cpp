// The cost of a physics step through the engine (entities with Body and
// BoxCollider in a Scene, PhysicsWorld::step with its write-back and contact
// tracking) against raw Box2D stepping the same bodies with the same settings.
//
// Each iteration builds both worlds afresh (not timed), then runs one second
// of steps through each, interleaved, so both follow the same trajectory under
// the same machine conditions. Counters:
//   ours_us_per_step, raw_us_per_step   the mean cost of one step
//   overhead                            ours / raw (aim: at most 1.1)
//
// Cases: "settled" is a pile of static boxes with a few dynamic ones resting
// on top (how the game keeps its pile); "halfFalling" is a pile of half the
// boxes with the other half falling onto it.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/PhysicsComponents.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerRun = 50;
constexpr float kSize = 0.5f;
constexpr int kColumns = 40;
constexpr int kRestingOnTop = 10;

struct Layout {
    std::vector<Vec2> statics;
    std::vector<Vec2> dynamics;
};

// A wall of boxes side by side, kColumns wide, from the ground up.
void addPile(Layout& layout, int count) {
    for (int i = 0; i < count; ++i)
        layout.statics.push_back({(i % kColumns) * kSize, (i / kColumns) * kSize});
}

float pileTop(int count) { return ((count + kColumns - 1) / kColumns) * kSize; }

Layout settled(int n) {
    Layout layout;
    addPile(layout, n - kRestingOnTop);
    const float top = pileTop(n - kRestingOnTop);
    for (int i = 0; i < kRestingOnTop; ++i) layout.dynamics.push_back({i * 3 * kSize, top});
    return layout;
}

// Falling boxes spaced apart in a block above the pile, so they fall for most
// of the run and the lowest rows land on it.
Layout halfFalling(int n) {
    Layout layout;
    addPile(layout, n / 2);
    const float top = pileTop(n / 2) + 1;
    const float gap = 1.6f * kSize;
    for (int i = 0; i < n - n / 2; ++i) layout.dynamics.push_back({(i % kColumns) * gap, top + (i / kColumns) * gap});
    return layout;
}

// ---- through the engine ----------------------------------------------------------------

struct Ours {
    Scene scene;
    PhysicsWorld physics{scene};

    explicit Ours(const Layout& layout) {
        scene.setServices({.physics = &physics});
        // As scene data builds entities: fields first, then every body wakes
        // with its box, in the same order as the raw world's.
        Scene::BuildScope build(scene);
        for (Vec2 p : layout.statics) add(p, Body::Kind::Static);
        for (Vec2 p : layout.dynamics) add(p, Body::Kind::Dynamic);
    }
    void add(Vec2 p, Body::Kind kind) {
        Entity& e = scene.createEntity("Block");
        e.setPosition({p, 0});
        auto& body = e.add<Body>();
        body.setKind(kind);
        body.setFixedRotation(true);
        e.add<BoxCollider>().setSize({kSize, kSize});
    }
    void step() { physics.step(kStep); }
};

// ---- raw Box2D, with the bodies the engine makes -----------------------------------------

struct Raw {
    b2World world{b2Vec2(0, -9.81f)};

    explicit Raw(const Layout& layout) {
        for (Vec2 p : layout.statics) add(p, b2_staticBody);
        for (Vec2 p : layout.dynamics) add(p, b2_dynamicBody);
    }
    void add(Vec2 p, b2BodyType type) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(p.x, p.y);
        def.angularDamping = 0.05f;
        def.fixedRotation = true;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f * kSize, 0.5f * kSize);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1;
        fixture.friction = PhysicsMaterial::kDefaultFriction;
        body->CreateFixture(&fixture);
        if (type == b2_dynamicBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I *= 1 / mass.mass;
            mass.mass = 1;
            body->SetMassData(&mass);
        }
    }
    void step() { world.Step(kStep, 8, 3); }
};

template <class World>
double secondsForRun(World& world) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerRun; ++i) world.step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void compare(benchmark::State& state, Layout (*makeLayout)(int)) {
    const Layout layout = makeLayout(static_cast<int>(state.range(0)));
    double ours = 0, raw = 0;
    for (auto _ : state) {
        auto engineWorld = std::make_unique<Ours>(layout);
        auto rawWorld = std::make_unique<Raw>(layout);
        const double o = secondsForRun(*engineWorld);
        const double r = secondsForRun(*rawWorld);
        ours += o;
        raw += r;
        state.SetIterationTime(o + r);
    }
    const double steps = static_cast<double>(state.iterations()) * kStepsPerRun;
    state.counters["ours_us_per_step"] = ours / steps * 1e6;
    state.counters["raw_us_per_step"] = raw / steps * 1e6;
    state.counters["overhead"] = raw > 0 ? ours / raw : 0;
}

void BM_PhysicsStep_Settled(benchmark::State& state) { compare(state, settled); }
void BM_PhysicsStep_HalfFalling(benchmark::State& state) { compare(state, halfFalling); }

BENCHMARK(BM_PhysicsStep_Settled)->Arg(300)->Arg(1000)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStep_HalfFalling)->Arg(300)->Arg(1000)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
