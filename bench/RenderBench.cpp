// The cost of drawing one frame of 500 shapes at 720x1280 in SDL's software
// renderer (the offscreen path of headless screenshots), against the same
// renderer filling 500 plain rectangles with SDL_RenderFillRect: the ratio is
// what our shapes, soft edges, textures and world pass cost on top.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;

namespace {

constexpr int kShapes = 500;
constexpr int kWidth = 720, kHeight = 1280;

// 500 blocks of the game's size spread over the view (about 9 x 18 units).
void fillScene(Scene& scene, bool mixed) {
    Entity& cam = scene.createEntity("Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 0, -16});
    cam.add<Camera>();
    for (int i = 0; i < kShapes; ++i) {
        Entity& e = scene.createEntity("Block" + std::to_string(i));
        e.setPosition({-4.5f + static_cast<float>(i % 20) * 0.47f, -8.5f + static_cast<float>(i / 20) * 0.7f, 0});
        auto& r = e.add<ShapeRenderer>();
        r.size = {0.45f, 0.45f};
        r.color = {0.5f + 0.001f * static_cast<float>(i), 0.4f, 0.3f, 1};
        if (!mixed) continue;
        e.setLocalEulerAngles({0, 0, static_cast<float>(i % 7) * 6});
        switch (i % 4) {
            case 0: r.shape = ShapeRenderer::Shape::roundedRect; r.texture = "stone"; break;
            case 1: r.shape = ShapeRenderer::Shape::circle; break;
            case 2: r.texture = "bricks"; r.outlineWidth = 0.03f; break;
            default: break;
        }
    }
}

struct Frame {
    Scene scene;
    Graphics graphics;
    std::unique_ptr<SdlRenderer> out = SdlRenderer::offscreen(kWidth, kHeight);
    Letterbox box = out->letterbox(graphics.canvasSize());

    void draw() {
        graphics.drawFrame(scene, 0, 0, 1.0f / box.scale());
        out->render(graphics.drawList(), graphics.textures(), box);
    }
};

void BM_Render500MixedShapes(benchmark::State& state) {
    Frame f;
    fillScene(f.scene, true);
    f.draw();  // paints and uploads the textures once
    for (auto _ : state) f.draw();
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_Render500MixedShapes)->Unit(benchmark::kMillisecond);

void BM_Render500PlainRects(benchmark::State& state) {
    Frame f;
    fillScene(f.scene, false);
    for (auto _ : state) f.draw();
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_Render500PlainRects)->Unit(benchmark::kMillisecond);

// Only our side: the world pass building the draw list, no pixels.
void BM_Build500MixedShapes(benchmark::State& state) {
    Frame f;
    fillScene(f.scene, true);
    for (auto _ : state) {
        f.graphics.drawFrame(f.scene, 0, 0, 1.0f / f.box.scale());
        benchmark::DoNotOptimize(f.graphics.drawList().vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_Build500MixedShapes)->Unit(benchmark::kMillisecond);

// The baseline: the same renderer, cleared, then 500 rectangles of the same
// size on screen filled by SDL directly.
void BM_SdlFillRect500(benchmark::State& state) {
    Frame f;
    const float side = 0.45f * f.box.scale() * 800 / (2 * 9.2376f);  // world 0.45 at the plane, in output pixels
    std::vector<Rect> rects;
    for (int i = 0; i < kShapes; ++i)
        rects.push_back({30 + static_cast<float>(i % 20) * 34, 60 + static_cast<float>(i / 20) * 48, side, side});
    const DrawList empty;
    for (auto _ : state) {
        f.out->render(empty, f.graphics.textures(), f.box);
        f.out->fillRectsDirect(rects.data(), kShapes, {0.6f, 0.4f, 0.3f, 1});
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_SdlFillRect500)->Unit(benchmark::kMillisecond);

}  // namespace
