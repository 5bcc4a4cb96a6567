// Costs of the scene runtime's per-frame work: the tick of one component, and
// a find by tag, against a plain loop over the same objects as the baseline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;

namespace {

class Counter : public Component {
public:
    void onTick(float dt) override { total += dt; }
    float total = 0;
};

// The same work without the engine: a vector of objects with a virtual call.
struct RawBase {
    virtual ~RawBase() = default;
    virtual void tick(float dt) = 0;
};
struct RawCounter : RawBase {
    void tick(float dt) override { total += dt; }
    float total = 0;
};

constexpr int kComponents = 10000;

void BM_TickPerComponent(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kComponents / 10; ++i) {
        Entity& e = scene.createEntity("e" + std::to_string(i));
        for (int k = 0; k < 10; ++k) e.add<Counter>();
    }
    scene.runStarts();
    for (auto _ : state) scene.runTicks(0.016f);
    state.SetItemsProcessed(state.iterations() * kComponents);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickPerComponent);

void BM_TickPerComponent_RawVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<RawBase>> objects;
    for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<RawCounter>());
    for (auto _ : state)
        for (auto& o : objects) o->tick(0.016f);
    benchmark::DoNotOptimize(objects.data());
    state.SetItemsProcessed(state.iterations() * kComponents);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickPerComponent_RawVirtualLoop);

// 5,000 entities over 50 tags; the one looked up sits behind many others of other tags.
void setUpTags(Scene& scene) {
    for (int i = 0; i < 5000; ++i) {
        Entity& e = scene.createEntity("e" + std::to_string(i));
        e.setTag("tag" + std::to_string(i % 50));
    }
    scene.createEntity("Quimbly").setTag("Player");
}

void BM_FindWithTag_Interned(benchmark::State& state) {
    Scene scene;
    setUpTags(scene);
    static const Tag player("Player");
    for (auto _ : state) benchmark::DoNotOptimize(scene.findWithTag(player));
}
BENCHMARK(BM_FindWithTag_Interned);

void BM_FindWithTag_ByString(benchmark::State& state) {
    Scene scene;
    setUpTags(scene);
    for (auto _ : state) benchmark::DoNotOptimize(scene.findWithTag("Player"));
}
BENCHMARK(BM_FindWithTag_ByString);

void BM_FindByName(benchmark::State& state) {
    Scene scene;
    setUpTags(scene);
    for (auto _ : state) benchmark::DoNotOptimize(scene.find("Quimbly"));
}
BENCHMARK(BM_FindByName);

}  // namespace
