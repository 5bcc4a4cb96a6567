#pragma once
// Connects a game's drawing phase to a renderer: while it lives, every frame
// of the game builds its drawing with Graphics and renders it (into a window
// or offscreen). The host presents the window afterwards.
//
// A headless screenshot, for instance:
//   auto out = SdlRenderer::offscreen(450, 800);
//   Graphics graphics;
//   FramePresenter presenter(game, graphics, *out);
//   for (int i = 0; i < n; ++i) game.frame(1.0f / 60);
//   out->saveScreenshot("frame.png");
namespace engine {

class Game;
class Graphics;
class SdlRenderer;

class FramePresenter {
public:
    FramePresenter(Game& game, Graphics& graphics, SdlRenderer& renderer);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Builds and renders the frame now (the draw hook calls it).
    void draw(float stepFraction);

private:
    Game& game_;
    Graphics& graphics_;
    SdlRenderer& renderer_;
};

}  // namespace engine
