#pragma once
// Shows a DrawList with SDL: in a window, or on a surface in memory (SDL's
// software renderer, no display needed) for headless screenshots and tests.
// The canvas is fitted into the output with a Letterbox; the bars stay black.
//
// Without a GPU (the offscreen surface, or a window SDL could only give a
// software renderer) the frame is drawn by our own SpanRaster into the pixels
// SDL shows, in bands of rows on the worker pool (the pixels are the same on
// any number of threads); SDL's own software triangles cost several times as
// much. SDL's path stays at hand (Raster::Sdl) as the reference the tests and
// benchmarks compare with. With a GPU, SDL draws the triangles.
#include <memory>
#include <string>

#include "platform/math/Letterbox.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/TextureCache.hpp"

struct SDL_Window;

namespace engine {

class WorkerPool;

class SdlRenderer {
public:
    // Who fills the pixels when SDL renders in software.
    enum class Raster { Spans, Sdl };

    // A surface of this many pixels; nullptr (and an error logged) if SDL fails.
    static std::unique_ptr<SdlRenderer> offscreen(int width, int height, Raster raster = Raster::Spans);
    // Draws into the window (accelerated where possible, else software).
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, bool vsync, Raster raster = Raster::Spans);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vec2 outputSize() const;
    // Whether our own rasteriser fills the pixels (no GPU, Raster::Spans).
    bool drawsSpans() const;
    Letterbox letterbox(Vec2 canvasSize) const { return Letterbox(canvasSize, outputSize()); }

    // The threads our rasteriser draws the frame's bands on: the program's
    // shared pool unless told otherwise (a pool without helpers draws the
    // frame on the calling thread; the pixels are the same either way).
    void drawSpansOn(WorkerPool& workers);

    // Clears the output and draws the list, fitted by `box`.
    void render(const DrawList& list, const TextureCache& textures, const Letterbox& box);
    // Shows what was rendered (windows only; offscreen it does nothing).
    void present();

    // Writes what was last rendered as a PNG; false (with a warning) on failure.
    bool saveScreenshot(const std::string& path);
    // What was last rendered, output pixels from the top-left.
    Image readPixels();

    // For benchmarks: the same output drawn by plain SDL calls, as a baseline.
    void fillRectsDirect(const Rect* outputRects, int count, Color color);

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
