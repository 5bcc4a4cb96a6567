#pragma once
// The interface of one scene: it routes this frame's touches and mouse to
// buttons, sliders and dropdowns, answers the hit test, and draws every
// canvas, then the full-screen overlay, then the stand-in screens of the
// platform services (ServiceScreens.hpp), which while they are up take every
// press and answer the hit test everywhere. Labels in the world (under no
// canvas) are the world pass's to draw, with this interface's text renderer
// (WorldLabels.hpp). The host makes one beside the scene, hands it to the
// scene with the other services, and drives it in the frame:
//
//   engine::UiSystem ui(scene, input, video, purchases);
//   services.ui = &ui;  scene.setServices(services);
//   graphics.addLayer([&](const engine::FrameContext& f) { ui.draw(f); });
//   graphics.setWorldText(&ui.worldLabels());
//   // each frame:
//   ui.update();                   // after input is read, before the ticks
//   ...the world, then the layers: the interface, then the overlay
//
// Touches are matched against the canvas fitted into the input's screen
// size, drawing against the canvas fitted into the drawing area; both fit
// the same way, so what is drawn and what is pressed agree.
//
// Game code reaches it through its scene (free functions below): the hit
// test for every touch, and the full-screen drawing of the fade. With no
// UiSystem for a scene the hit test finds nothing, so every touch is game
// input, and overlay requests are dropped.
#include <filesystem>
#include <string_view>

#include "platform/input/InputState.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/ui/FontLibrary.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/ScreenOverlay.hpp"
#include "platform/ui/ServiceScreens.hpp"
#include "platform/ui/TextRenderer.hpp"
#include "platform/ui/WorldLabels.hpp"

namespace engine {

class Scene;
struct FrameContext;

class UiSystem {
public:
    // `video` and `purchases` are the services whose stand-in screens it shows.
    UiSystem(Scene& scene, const InputState& input, RewardedVideo& video, Purchases& purchases,
             std::filesystem::path fontDirectory = FontLibrary::defaultDirectory());
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Routes this frame's presses; drops overlay requests that were never drawn.
    void update();
    // The interface, the overlay and the service screens: into the frame's
    // canvas, or (the second form) into an area the size of the input's screen.
    void draw(const FrameContext& frame);
    void draw(DrawList& list, TextureCache& textures);
    void drawInterface(DrawList& list, TextureCache& textures, Vec2 area);
    void drawOverlay(DrawList& list, TextureCache& textures, Vec2 area);
    void drawServiceScreens(DrawList& list, TextureCache& textures, Vec2 area);

    // Whether an element that catches presses lies under a screen point
    // (pixels, origin bottom-left); everywhere while a dropdown list is open
    // or a service screen is up.
    bool hitTest(Vec2 screenPixels) const;

    Vec2 screenSize() const;
    ScreenOverlay& overlay() { return overlay_; }
    FontLibrary& fonts() { return fonts_; }
    TextRenderer& text() { return text_; }
    WorldLabels& worldLabels() { return worldLabels_; }

private:
    Scene& scene_;
    const InputState& input_;
    FontLibrary fonts_;
    TextRenderer text_;
    PointerRouter router_;
    ScreenOverlay overlay_;
    ServiceScreens services_;
    WorldLabels worldLabels_{text_};
    InputState noInput_;  // what the interface sees while a service screen takes the input
};

namespace ui {

// The scene's interface, or nullptr.
UiSystem* systemOf(const Scene& scene);
// The interface hit test at a screen position; false when the scene has no interface.
bool hitTest(const Scene& scene, Vec2 screenPixels);
// Full-screen drawing this frame at a depth (see ScreenOverlay.hpp for the order).
void drawFullScreen(const Scene& scene, Color color, int depth, std::string_view texture = {});

}  // namespace ui

}  // namespace engine
