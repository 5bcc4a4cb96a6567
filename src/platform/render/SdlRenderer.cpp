#include "platform/render/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/PngFile.hpp"
#include "platform/render/SpanRaster.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/WorkerPool.hpp"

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

// What a batch draws with, worked out once for all the bands of a frame.
struct RasterPass {
    PixelRect clip;
    const Image* image;
    const DrawBatch* batch;
};

SDL_Rect outputClip(const Rect& canvasClip, const Letterbox& box) {
    const Vec2 a = box.toOutput({canvasClip.x, canvasClip.top()});
    const Vec2 b = box.toOutput({canvasClip.right(), canvasClip.y});
    const int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    const int x1 = static_cast<int>(std::ceil(b.x)), y1 = static_cast<int>(std::ceil(b.y));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The widest or tallest offscreen frame given memory of our own; a larger
// one (which SDL may well refuse) is left to SDL to allocate and report.
constexpr int kLargestSide = 16384;

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// An upright rectangle of one colour, plain or showing an unflipped part of
// its texture: what the software renderer can fill or blit instead of
// rasterising two triangles. A blit takes whole texels, so a part that starts
// or ends inside a texel is blitted from the texel edges around it onto a
// rectangle grown to match, clipped to the pixels the quad covers.
struct UprightQuad {
    SDL_FRect dst;
    SDL_Rect src;
    SDL_Color color;
    std::optional<SDL_Rect> covers;  // when the blit must be clipped
};

// The six indices at `idx` as DrawList lays out a quad: (a, a+1, a+2), (a, a+2, a+3).
std::optional<UprightQuad> uprightQuad(const int* idx, const std::vector<SDL_Vertex>& v, SDL_Texture* texture) {
    const int a = idx[0];
    if (idx[1] != a + 1 || idx[2] != a + 2 || idx[3] != a || idx[4] != a + 2 || idx[5] != a + 3) return std::nullopt;
    const SDL_Vertex* q = v.data() + a;
    const auto sameColor = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
    if (!sameColor(q[0].color, q[1].color) || !sameColor(q[0].color, q[2].color) || !sameColor(q[0].color, q[3].color))
        return std::nullopt;
    constexpr float kPixel = 1e-3f;
    const bool rowsFirst = near(q[0].position.y, q[1].position.y, kPixel) && near(q[1].position.x, q[2].position.x, kPixel) &&
                           near(q[2].position.y, q[3].position.y, kPixel) && near(q[3].position.x, q[0].position.x, kPixel);
    const bool columnsFirst = near(q[0].position.x, q[1].position.x, kPixel) && near(q[1].position.y, q[2].position.y, kPixel) &&
                              near(q[2].position.x, q[3].position.x, kPixel) && near(q[3].position.y, q[0].position.y, kPixel);
    if (!rowsFirst && !columnsFirst) return std::nullopt;
    // The corners at the top-left and bottom-right of the screen.
    int tl = 0, br = 0;
    for (int i = 1; i < 4; ++i) {
        if (q[i].position.x + q[i].position.y < q[tl].position.x + q[tl].position.y) tl = i;
        if (q[i].position.x + q[i].position.y > q[br].position.x + q[br].position.y) br = i;
    }
    UprightQuad out;
    out.dst = {q[tl].position.x, q[tl].position.y, q[br].position.x - q[tl].position.x, q[br].position.y - q[tl].position.y};
    out.color = q[0].color;
    if (!(out.dst.w > 0 && out.dst.h > 0)) return std::nullopt;
    if (!texture) return out;
    // The texture must run left to right and top to bottom with the screen,
    // within its bounds, each corner showing the texel it should.
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    constexpr float kTexel = 1e-3f;
    const SDL_FPoint t0{q[tl].tex_coord.x * w, q[tl].tex_coord.y * h}, t1{q[br].tex_coord.x * w, q[br].tex_coord.y * h};
    if (!(t1.x - t0.x > 0.5f && t1.y - t0.y > 0.5f) || t0.x < -kTexel || t0.y < -kTexel || t1.x > w + kTexel ||
        t1.y > h + kTexel)
        return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        const float fx = (q[i].position.x - out.dst.x) / out.dst.w, fy = (q[i].position.y - out.dst.y) / out.dst.h;
        if (!near(q[i].tex_coord.x * w, t0.x + fx * (t1.x - t0.x), 0.01f) || !near(q[i].tex_coord.y * h, t0.y + fy * (t1.y - t0.y), 0.01f))
            return std::nullopt;
    }
    const auto whole = [&](float t, float (*to)(float)) { return std::fabs(t - std::round(t)) <= kTexel ? std::round(t) : to(t); };
    const float sx = std::max(0.0f, whole(t0.x, std::floor)), sy = std::max(0.0f, whole(t0.y, std::floor));
    const float ex = std::min(static_cast<float>(w), whole(t1.x, std::ceil));
    const float ey = std::min(static_cast<float>(h), whole(t1.y, std::ceil));
    out.src = {static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(ex - sx), static_cast<int>(ey - sy)};
    if (sx == t0.x && sy == t0.y && ex == t1.x && ey == t1.y) return out;
    if (std::fabs(sx - t0.x) > kTexel || std::fabs(sy - t0.y) > kTexel || std::fabs(ex - t1.x) > kTexel || std::fabs(ey - t1.y) > kTexel) {
        // A pixel's centre decides whether the quad covers it, as the rasteriser does.
        const auto firstPixel = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
        const int x0 = firstPixel(out.dst.x), y0 = firstPixel(out.dst.y);
        out.covers = SDL_Rect{x0, y0, firstPixel(out.dst.x + out.dst.w) - x0, firstPixel(out.dst.y + out.dst.h) - y0};
        const float perTexelX = out.dst.w / (t1.x - t0.x), perTexelY = out.dst.h / (t1.y - t0.y);
        out.dst = {out.dst.x - (t0.x - sx) * perTexelX, out.dst.y - (t0.y - sy) * perTexelY, (ex - sx) * perTexelX,
                   (ey - sy) * perTexelY};
    }
    return out;
}

}  // namespace

struct SdlRenderer::Impl {
    // Offscreen with spans: the surface's pixels, in memory of our own that
    // nothing fills before the frame's first clear, which the bands do on
    // their threads (SDL's own surface is zeroed on the calling thread first,
    // page by fresh page, only to be cleared again). Declared before the
    // surface, which only points at it.
    std::unique_ptr<char[]> framePixels;
    bool frameUnfilled = false;  // nothing has written the pixels yet
    SurfaceHandle surface;  // offscreen only; declared before the renderer so it outlives it
    RendererHandle renderer;
    struct Uploaded {
        TextureHandle texture;
        uint32_t version = 0;
        bool opaque = false;  // every texel's alpha is full
    };
    const TextureCache* uploadedFrom = nullptr;
    std::unordered_map<TextureId, Uploaded> textures;
    std::unordered_map<const SDL_Texture*, bool> opaque;
    std::vector<SDL_Vertex> vertices;
    bool software = false;
    bool spans = false;  // our own rasteriser fills the pixels
    // Spans in a window: the frame is drawn into this texture, then shown.
    TextureHandle frame;
    int frameWidth = 0, frameHeight = 0;
    std::vector<RasterVertex> rasterVertices;
    std::vector<RasterPass> rasterPasses;  // the batches as the bands draw them
    // Per band, where its triangles start in the list's indices, in order.
    std::vector<std::vector<uint32_t>> bandTriangles;
    WorkerPool* workers = &WorkerPool::shared();  // the threads the spans are drawn on

    SDL_Texture* textureFor(TextureId id, const TextureCache& cache);
    void rasterise(const DrawList& list, const TextureCache& cache, const Letterbox& box);
    void drawInBands(const DrawList& list, int bands, Rgba8* pixels, int width, int height, int pitch);
    void drawQuad(const UprightQuad& quad, SDL_Texture* texture, const SDL_Rect& clip);
    void drawBatch(const DrawList& list, const DrawBatch& batch, const TextureCache& cache, const Letterbox& box);
    // Before SDL itself reads or draws on pixels no frame has cleared yet:
    // they are what SDL's own surface would have held, clear black.
    void fillUnfilled();
};

void SdlRenderer::Impl::fillUnfilled() {
    if (!frameUnfilled) return;
    std::memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h));
    frameUnfilled = false;
}

SDL_Texture* SdlRenderer::Impl::textureFor(TextureId id, const TextureCache& cache) {
    if (id == kNoTexture) return nullptr;
    if (uploadedFrom != &cache) {
        textures.clear();
        opaque.clear();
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
    const Rgba8* texels = image->data();
    slot.opaque = std::all_of(texels, texels + static_cast<size_t>(image->width()) * image->height(),
                              [](const Rgba8& t) { return t.a == 255; });
    opaque[slot.texture.get()] = slot.opaque;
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
    const int* indices = list.indices().data() + batch.firstIndex;
    const auto geometry = [&](size_t from, size_t to) {
        if (to > from)
            SDL_RenderGeometry(renderer.get(), texture, vertices.data(), static_cast<int>(vertices.size()), indices + from,
                               static_cast<int>(to - from));
    };
    if (!software) return geometry(0, batch.indexCount);
    // In software SDL rasterises triangles a pixel at a time; upright quads of
    // one colour have fast fill and blit paths. The batch keeps its order.
    size_t from = 0, k = 0;
    while (k + 3 <= batch.indexCount) {
        const std::optional<UprightQuad> quad =
            k + 6 <= batch.indexCount ? uprightQuad(indices + k, vertices, texture) : std::nullopt;
        if (!quad) {
            k += 3;
            continue;
        }
        geometry(from, k);
        drawQuad(*quad, texture, clip);
        k += 6;
        from = k;
    }
    geometry(from, batch.indexCount);
}

void SdlRenderer::Impl::rasterise(const DrawList& list, const TextureCache& cache, const Letterbox& box) {
    Rgba8* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    if (surface) {
        pixels = static_cast<Rgba8*>(surface->pixels);
        width = surface->w, height = surface->h, pitch = surface->pitch / 4;
    } else {
        SDL_GetRendererOutputSize(renderer.get(), &width, &height);
        if (width <= 0 || height <= 0) return;
        if (!frame || frameWidth != width || frameHeight != height) {
            frame.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height));
            if (!frame) {
                log::error("Could not make the frame texture of {}x{}: {}", width, height, SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
            frameWidth = width, frameHeight = height;
        }
        void* locked = nullptr;
        int bytes = 0;
        if (SDL_LockTexture(frame.get(), nullptr, &locked, &bytes) != 0) {
            log::error("Could not lock the frame texture: {}", SDL_GetError());
            return;
        }
        pixels = static_cast<Rgba8*>(locked);
        pitch = bytes / 4;
    }
    auto& out = rasterVertices;
    out.resize(list.vertices().size());
    for (size_t i = 0; i < out.size(); ++i) {
        const DrawVertex& v = list.vertices()[i];
        const Vec2 p = box.toOutput(v.position);
        const SDL_Color c = sdlColor(v.color);
        out[i] = {p.x, p.y, {c.r, c.g, c.b, c.a}, v.uv.x, v.uv.y};
    }
    auto& passes = rasterPasses;
    passes.clear();
    const SDL_Rect canvasArea = outputClip({0, 0, box.canvasSize().x, box.canvasSize().y}, box);
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        SDL_Rect clip = canvasArea;
        if (batch.clipped) {
            const SDL_Rect inner = outputClip(batch.clip, box);
            if (!SDL_IntersectRect(&canvasArea, &inner, &clip)) continue;
        }
        const Image* image = batch.texture == kNoTexture ? nullptr : cache.image(batch.texture);
        if (image && image->empty()) image = nullptr;
        passes.push_back({{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h}, image, &batch});
    }
    // The frame is drawn in bands of rows, one raster each, on as many threads
    // as the pool has: a row comes out the same whichever band draws it. A few
    // bands more than threads even out bands that cost more than others. Each
    // triangle is first sorted into the bands its rows may reach, so that a
    // band looks only at its own.
    const int lanes = workers ? workers->lanes() : 1;
    const int bands = lanes <= 1 ? 1 : std::clamp(height / 32, 1, lanes * 3);
    if (bands == 1) {
        SpanRaster raster(pixels, width, height, pitch);
        raster.clear({0, 0, 0, 255});
        for (const auto& [clip, image, batch] : passes) {
            raster.setClip(clip);
            raster.triangles(out.data(), list.indices().data() + batch->firstIndex, batch->indexCount, image, batch->blend);
        }
    } else {
        drawInBands(list, bands, pixels, width, height, pitch);
    }

    if (surface) {
        frameUnfilled = false;  // every row was cleared, then drawn
        return;
    }
    SDL_UnlockTexture(frame.get());
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    SDL_RenderCopy(renderer.get(), frame.get(), nullptr, nullptr);
}

void SdlRenderer::Impl::drawInBands(const DrawList& list, int bands, Rgba8* pixels, int width, int height, int pitch) {
    // Band b holds rows [height b / bands, height (b + 1) / bands).
    const auto bandOf = [&](int64_t row) { return static_cast<int>(((row + 1) * bands + height - 1) / height - 1); };
    bandTriangles.resize(static_cast<size_t>(bands));
    for (auto& band : bandTriangles) band.clear();
    const int* indices = list.indices().data();
    for (const RasterPass& pass : rasterPasses) {
        const size_t end = pass.batch->firstIndex + pass.batch->indexCount;
        for (size_t k = pass.batch->firstIndex; k + 3 <= end; k += 3) {
            const float y0 = rasterVertices[static_cast<size_t>(indices[k])].y;
            const float y1 = rasterVertices[static_cast<size_t>(indices[k + 1])].y;
            const float y2 = rasterVertices[static_cast<size_t>(indices[k + 2])].y;
            if (!std::isfinite(y0) || !std::isfinite(y1) || !std::isfinite(y2)) continue;  // drawn by no band
            // The rows whose centres the corners span, and one more each way
            // for their snapping to the raster's grid.
            const float top = std::floor(std::min({y0, y1, y2}) - 0.5f) - 1.0f;
            const float bottom = std::ceil(std::max({y0, y1, y2}) - 0.5f) + 1.0f;
            if (bottom < static_cast<float>(pass.clip.y0) || top >= static_cast<float>(pass.clip.y1)) continue;
            const int64_t from = static_cast<int64_t>(std::max(top, static_cast<float>(pass.clip.y0)));
            const int64_t to = static_cast<int64_t>(std::min(bottom, static_cast<float>(pass.clip.y1 - 1)));
            for (int b = bandOf(from), last = bandOf(to); b <= last; ++b)
                bandTriangles[static_cast<size_t>(b)].push_back(static_cast<uint32_t>(k));
        }
    }
    workers->run(bands, [&](int band) {
        SpanRaster raster(pixels, width, height, pitch);
        raster.setRows(height * band / bands, height * (band + 1) / bands);
        raster.clear({0, 0, 0, 255});
        // The passes' triangles lie in the list one pass after another.
        const RasterPass* pass = nullptr;
        size_t next = 0;
        for (const uint32_t k : bandTriangles[static_cast<size_t>(band)]) {
            if (next < rasterPasses.size() && k >= rasterPasses[next].batch->firstIndex) {
                while (next < rasterPasses.size() && k >= rasterPasses[next].batch->firstIndex) pass = &rasterPasses[next++];
                raster.setClip(pass->clip);
            }
            raster.triangle(rasterVertices[static_cast<size_t>(indices[k])], rasterVertices[static_cast<size_t>(indices[k + 1])],
                            rasterVertices[static_cast<size_t>(indices[k + 2])], pass->image, pass->batch->blend);
        }
    });
}

void SdlRenderer::Impl::drawQuad(const UprightQuad& quad, SDL_Texture* texture, const SDL_Rect& clip) {
    if (!texture) {
        SDL_SetRenderDrawColor(renderer.get(), quad.color.r, quad.color.g, quad.color.b, quad.color.a);
        SDL_RenderFillRectF(renderer.get(), &quad.dst);
        return;
    }
    SDL_Rect within;
    if (quad.covers) {
        if (!SDL_IntersectRect(&clip, &*quad.covers, &within)) return;
        SDL_RenderSetClipRect(renderer.get(), &within);
    }
    // An opaque texture at full alpha covers what is under it: copied without
    // blending, the way it would blend, only faster.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    const bool cover = mode == SDL_BLENDMODE_BLEND && quad.color.a == 255 && opaque[texture];
    if (cover) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    SDL_RenderCopyF(renderer.get(), texture, &quad.src, &quad.dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (cover) SDL_SetTextureBlendMode(texture, mode);
    if (quad.covers) SDL_RenderSetClipRect(renderer.get(), &clip);
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height, Raster raster) {
    auto impl = std::make_unique<Impl>();
    if (raster == Raster::Spans && width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide) {
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(Rgba8);
        impl->framePixels.reset(new char[bytes]);
        impl->frameUnfilled = true;
        impl->surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(impl->framePixels.get(), width, height, 32,
                                                               width * static_cast<int>(sizeof(Rgba8)),
                                                               SDL_PIXELFORMAT_RGBA32));
    } else {
        impl->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    }
    if (!impl->surface) {
        log::error("Could not make an offscreen surface of {}x{}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    impl->renderer.reset(SDL_CreateSoftwareRenderer(impl->surface.get()));
    if (!impl->renderer) {
        log::error("Could not make the software renderer: {}", SDL_GetError());
        return nullptr;
    }
    impl->software = true;
    impl->spans = raster == Raster::Spans;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, bool vsync, Raster raster) {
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
    SDL_RendererInfo info;
    impl->software = SDL_GetRendererInfo(impl->renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    impl->spans = impl->software && raster == Raster::Spans;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::drawSpansOn(WorkerPool& workers) { impl_->workers = &workers; }

bool SdlRenderer::drawsSpans() const { return impl_->spans; }

void SdlRenderer::render(const DrawList& list, const TextureCache& textures, const Letterbox& box) {
    if (impl_->spans) return impl_->rasterise(list, textures, box);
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
    if (impl_->surface) impl_->fillUnfilled();
    const Vec2 size = outputSize();
    Image image(static_cast<int>(size.x), static_cast<int>(size.y));
    if (image.empty()) return image;
    if (SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.width() * 4) != 0)
        log::warn("Could not read the rendered pixels: {}", SDL_GetError());
    return image;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    std::string error;
    bool saved = false;
    if (impl_->surface) impl_->fillUnfilled();
    if (const SDL_Surface* s = impl_->surface.get(); s && s->format->format == SDL_PIXELFORMAT_RGBA32) {
        // Offscreen the frame is already in memory: written from there rather
        // than from a copy, once what SDL itself still has queued is drawn.
        SDL_RenderFlush(impl_->renderer.get());
        saved = savePng(static_cast<const Rgba8*>(s->pixels), s->w, s->h, s->pitch / 4, path, error);
    } else {
        saved = savePng(readPixels(), path, error);
    }
    if (!saved) {
        log::warn("Could not write the screenshot {}: {}", path, error);
        return false;
    }
    log::info("Screenshot written to {}", path);
    return true;
}

void SdlRenderer::fillRectsDirect(const Rect* rects, int count, Color color) {
    if (impl_->surface) impl_->fillUnfilled();
    SDL_Renderer* r = impl_->renderer.get();
    const SDL_Color c = sdlColor(color);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (int i = 0; i < count; ++i) {
        const SDL_FRect f{rects[i].x, rects[i].y, rects[i].w, rects[i].h};
        SDL_RenderFillRectF(r, &f);
    }
    SDL_RenderFlush(r);
}

}  // namespace engine
