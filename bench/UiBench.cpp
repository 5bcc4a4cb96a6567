// Cost of drawing 50 interface labels in one frame: text already shown
// (the usual frame: nothing is laid out or rendered, only quads emitted)
// against text shown for the first time, both with the font's glyphs already
// packed (a counter that changes) and from a cold start (fonts opened and
// glyphs rendered). The cached case is the baseline for the other two.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputState.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/UiComponents.hpp"

using namespace engine;

namespace {

constexpr int kLabels = 50;

// 50 labels in a column of rows, each with a short rich text like the HUD's.
class LabelScreen {
public:
    LabelScreen() {
        scene.setServices({.input = &input});
        Entity& root = scene.createEntity("Canvas");
        root.add<Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            Entity& e = scene.createEntity("Label" + std::to_string(i), &root);
            auto& rect = e.add<UiRect>();
            rect.setAnchors({0.5f, 1});
            rect.size = {420, 16};
            e.setLocalPosition({0, -10.0f - 15.5f * static_cast<float>(i), 0});
            Label& label = e.add<Label>();
            label.fontSize = 14;
            label.effect = i % 5 == 0 ? TextEffect::Shadow : TextEffect::None;
            labels.push_back(&label);
        }
        setTexts(0);
    }
    void setTexts(int round) {
        for (int i = 0; i < kLabels; ++i)
            labels[static_cast<size_t>(i)]->text =
                "Row " + std::to_string(i) + ": <sprite=0> " + std::to_string(1000 + round * kLabels + i) + " M";
    }
    void draw(UiSystem& ui) {
        list.clear();
        ui.draw(list, textures);
    }

    Scene scene;
    InputState input;
    RewardedVideo video;
    Purchases purchases;
    std::vector<Label*> labels;
    DrawList list;
    TextureCache textures;
};

void BM_Ui50Labels_Cached(benchmark::State& state) {
    LabelScreen screen;
    UiSystem ui(screen.scene, screen.input, screen.video, screen.purchases);
    screen.draw(ui);
    for (auto _ : state) {
        screen.draw(ui);
        benchmark::DoNotOptimize(screen.list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_Ui50Labels_Cached);

void BM_Ui50Labels_NewTextWarmFont(benchmark::State& state) {
    LabelScreen screen;
    UiSystem ui(screen.scene, screen.input, screen.video, screen.purchases);
    screen.draw(ui);
    int round = 1;
    for (auto _ : state) {
        screen.setTexts(round++);
        screen.draw(ui);
        benchmark::DoNotOptimize(screen.list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_Ui50Labels_NewTextWarmFont);

void BM_Ui50Labels_FirstRenderColdFont(benchmark::State& state) {
    LabelScreen screen;
    for (auto _ : state) {
        UiSystem ui(screen.scene, screen.input, screen.video, screen.purchases);
        screen.textures = TextureCache();
        screen.draw(ui);
        benchmark::DoNotOptimize(screen.list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_Ui50Labels_FirstRenderColdFont)->Unit(benchmark::kMillisecond);

}  // namespace

// The hit test that game input runs for every touch, on a busy menu: 20
// panels of 10 elements (an image, a label or a button each), the point on
// none of them, so every element is tried.
void BM_UiHitTest200Elements(benchmark::State& state) {
    Scene scene;
    InputState input;
    RewardedVideo video;
    Purchases purchases;
    UiSystem ui(scene, input, video, purchases);
    scene.setServices({.input = &input, .ui = &ui});
    Entity& root = scene.createEntity("Canvas");
    root.add<Canvas>();
    for (int p = 0; p < 20; ++p) {
        Entity& panel = scene.createEntity("Panel" + std::to_string(p), &root);
        auto& pr = panel.add<UiRect>();
        pr.setAnchors({0.5f, 0.5f});
        pr.size = {200, 30};
        panel.setLocalPosition({0, -300.0f + 30.0f * static_cast<float>(p), 0});
        for (int i = 0; i < 10; ++i) {
            Entity& e = scene.createEntity("E" + std::to_string(i), &panel);
            e.add<UiRect>().size = {18, 18};
            e.setLocalPosition({-90.0f + 20.0f * static_cast<float>(i), 0, 0});
            if (i % 3 == 0) e.add<Label>().text = "x";
            else if (i % 3 == 1) e.add<UiImage>();
            else e.add<Button>();
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(ui.hitTest({10, 790}));
}
BENCHMARK(BM_UiHitTest200Elements);

// The baseline for the hit test: the same 200 rectangles in a flat list.
void BM_UiHitTest200Elements_RawRectLoop(benchmark::State& state) {
    std::vector<Rect> rects;
    for (int p = 0; p < 20; ++p)
        for (int i = 0; i < 10; ++i)
            rects.push_back({126.0f + 20.0f * static_cast<float>(i), 91.0f + 30.0f * static_cast<float>(p), 18, 18});
    for (auto _ : state) {
        bool hit = false;
        for (const Rect& r : rects) hit = hit || r.contains({10, 790});
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_UiHitTest200Elements_RawRectLoop);
