#include "platform/render/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/render/PngFile.hpp"
#include "platform/services/Log.hpp"

namespace engine {

namespace {

struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

SDL_BlendMode sdlBlend(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

SDL_Rect outputClip(const Rect& canvasClip, const Letterbox& box) {
    const Vec2 a = box.toOutput({canvasClip.x, canvasClip.top()});
    const Vec2 b = box.toOutput({canvasClip.right(), canvasClip.y});
    const int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    const int x1 = static_cast<int>(std::ceil(b.x)), y1 = static_cast<int>(std::ceil(b.y));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

struct SdlRenderer::Impl {
    SurfaceHandle surface;  // offscreen only; declared first so it outlives the renderer
    RendererHandle renderer;
    struct Uploaded {
        TextureHandle texture;
        uint32_t version = 0;
    };
    const TextureCache* uploadedFrom = nullptr;
    std::unordered_map<TextureId, Uploaded> textures;
    std::vector<SDL_Vertex> vertices;

    SDL_Texture* textureFor(TextureId id, const TextureCache& cache);
    void drawBatch(const DrawList& list, const DrawBatch& batch, const TextureCache& cache, const Letterbox& box);
};

SDL_Texture* SdlRenderer::Impl::textureFor(TextureId id, const TextureCache& cache) {
    if (id == kNoTexture) return nullptr;
    if (uploadedFrom != &cache) {
        textures.clear();
        uploadedFrom = &cache;
    }
    const Image* image = cache.image(id);
    if (!image || image->empty()) return nullptr;
    Uploaded& slot = textures[id];
    if (slot.texture && slot.version == cache.version(id)) return slot.texture.get();
    slot.texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image->width(), image->height()));
    if (!slot.texture) {
        log::warn("Could not make the texture \"{}\": {}", cache.name(id), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(slot.texture.get(), nullptr, image->data(), image->width() * 4);
    SDL_SetTextureScaleMode(slot.texture.get(), SDL_ScaleModeLinear);
    slot.version = cache.version(id);
    return slot.texture.get();
}

void SdlRenderer::Impl::drawBatch(const DrawList& list, const DrawBatch& batch, const TextureCache& cache,
                                  const Letterbox& box) {
    if (batch.indexCount == 0) return;
    const SDL_Rect canvasArea = outputClip({0, 0, box.canvasSize().x, box.canvasSize().y}, box);
    SDL_Rect clip = canvasArea;
    if (batch.clipped) {
        const SDL_Rect inner = outputClip(batch.clip, box);
        if (!SDL_IntersectRect(&canvasArea, &inner, &clip)) return;
    }
    SDL_RenderSetClipRect(renderer.get(), &clip);
    SDL_Texture* texture = textureFor(batch.texture, cache);
    if (texture) SDL_SetTextureBlendMode(texture, sdlBlend(batch.blend));
    SDL_SetRenderDrawBlendMode(renderer.get(), sdlBlend(batch.blend));
    SDL_RenderGeometry(renderer.get(), texture, vertices.data(), static_cast<int>(vertices.size()),
                       list.indices().data() + batch.firstIndex, static_cast<int>(batch.indexCount));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!impl->surface) {
        log::error("Could not make an offscreen surface of {}x{}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    impl->renderer.reset(SDL_CreateSoftwareRenderer(impl->surface.get()));
    if (!impl->renderer) {
        log::error("Could not make the software renderer: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, bool vsync) {
    auto impl = std::make_unique<Impl>();
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    impl->renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync));
    if (!impl->renderer) {
        log::warn("No accelerated renderer ({}); drawing in software", SDL_GetError());
        impl->renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync));
    }
    if (!impl->renderer) {
        log::error("Could not make a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::render(const DrawList& list, const TextureCache& textures, const Letterbox& box) {
    SDL_Renderer* r = impl_->renderer.get();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);

    auto& out = impl_->vertices;
    out.resize(list.vertices().size());
    for (size_t i = 0; i < out.size(); ++i) {
        const DrawVertex& v = list.vertices()[i];
        const Vec2 p = box.toOutput(v.position);
        out[i] = {{p.x, p.y}, sdlColor(v.color), {v.uv.x, v.uv.y}};
    }
    for (const DrawBatch& batch : list.batches()) impl_->drawBatch(list, batch, textures, box);
    SDL_RenderSetClipRect(r, nullptr);
}

void SdlRenderer::present() {
    if (!impl_->surface) SDL_RenderPresent(impl_->renderer.get());
}

Image SdlRenderer::readPixels() {
    const Vec2 size = outputSize();
    Image image(static_cast<int>(size.x), static_cast<int>(size.y));
    if (image.empty()) return image;
    if (SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.width() * 4) != 0)
        log::warn("Could not read the rendered pixels: {}", SDL_GetError());
    return image;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    std::string error;
    if (!savePng(readPixels(), path, error)) {
        log::warn("Could not write the screenshot {}: {}", path, error);
        return false;
    }
    log::info("Screenshot written to {}", path);
    return true;
}

void SdlRenderer::fillRectsDirect(const Rect* rects, int count, Color color) {
    SDL_Renderer* r = impl_->renderer.get();
    const SDL_Color c = sdlColor(color);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (int i = 0; i < count; ++i) {
        const SDL_FRect f{rects[i].x, rects[i].y, rects[i].w, rects[i].h};
        SDL_RenderFillRectF(r, &f);
    }
}

}  // namespace engine
