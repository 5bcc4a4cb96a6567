/*
 * Runs one scene's interface for a frame, first input and then drawing. An update clears the
 * overlay, lets the service screens look at the input, and only then feeds the router, because
 * their answer decides which input it sees. Drawing goes back to front: the canvases, an open
 * dropdown's list, the overlay, the service screens. The free functions reach the same object
 * through the scene's services.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/input/InputState.hpp"
#include "platform/render/ColorMath.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiRaycast.hpp"
#include "platform/ui/UiRoles.hpp"

namespace engine {

namespace {

// Draws each entity's elements with the tint of the buttons above it.
class Painter final : public UiVisitor {
public:
    // The starting tint stays at the bottom of the stack, so the root entity has something to
    // multiply and the last leave something to restore.
    explicit Painter(UiDrawContext& ctx) : ctx_(ctx) { tints_.push_back(ctx.tint); }

    // Every element's tint is multiplied in before the first one draws, so component order does
    // not change the colours. It returns true in every case, because walk calls leave only after a
    // true enter and each push needs its pop.
    bool enter(Entity& entity, const UiBox& box) override {
        Color tint = tints_.back();
        for (UiElement* e : elementsOf(entity)) tint = multiply(tint, e->subtreeTint());
        tints_.push_back(tint);
        ctx_.tint = tint;
        for (UiElement* e : elementsOf(entity)) e->draw(ctx_, box);
        return true;
    }
    // Back to the tint of the entity above, which its next child and the
    // next canvas start from.
    void leave(Entity&) override {
        tints_.pop_back();
        ctx_.tint = tints_.back();
    }

private:
    // Returns the shared scratch list, which the next call refills: finish one loop over it before
    // asking again, and don't call this from inside such a loop.
    const std::vector<UiElement*>& elementsOf(const Entity& entity) {
        scratch_.clear();
        forEachElement(entity, [&](UiElement& e) { scratch_.push_back(&e); });
        return scratch_;
    }

    UiDrawContext& ctx_;
    std::vector<Color> tints_;
    std::vector<UiElement*> scratch_;
};

}  // namespace

// fonts_ must stay declared before text_, which is built from it. The scene and the input are kept
// by reference, so both have to outlive this object.
UiSystem::UiSystem(Scene& scene, const InputState& input, RewardedVideo& video, Purchases& purchases,
                   std::filesystem::path fontDirectory)
    : scene_(scene), input_(input), fonts_(std::move(fontDirectory)), text_(fonts_), services_(video, purchases) {}

UiSystem::~UiSystem() = default;

Vec2 UiSystem::screenSize() const {
    return {static_cast<float>(input_.screenWidth()), static_cast<float>(input_.screenHeight())};
}

void UiSystem::update() {
    // Overlay requests therefore have to come after this call and before the frame is drawn.
    overlay_.clear();
    // A service screen takes the presses; the interface lets go of any it held.
    const bool taken = services_.update(input_, screenSize());
    router_.update(scene_, taken ? noInput_ : input_, screenSize());
}

void UiSystem::draw(const FrameContext& frame) {
    drawInterface(frame.list, frame.textures, frame.canvasSize);
    drawOverlay(frame.list, frame.textures, frame.canvasSize);
    drawServiceScreens(frame.list, frame.textures, frame.canvasSize);
    fonts().firstScreenDrawn();
}

void UiSystem::draw(DrawList& list, TextureCache& textures) {
    drawInterface(list, textures, screenSize());
    drawOverlay(list, textures, screenSize());
    drawServiceScreens(list, textures, screenSize());
}

void UiSystem::drawInterface(DrawList& list, TextureCache& textures, Vec2 area) {
    UiDrawContext ctx{list, textures, text_, area};
    for (Canvas* canvas : canvasesInDrawOrder(scene_)) {
        Painter painter(ctx);
        walkCanvas(*canvas, ctx.screenSize, painter);
    }
    // Drawn after all the canvases, so that the list covers elements that come later in the walk
    // than its dropdown.
    if (Dropdown* open = router_.openDropdown())
        if (auto box = screenBoxOf(open->entity(), ctx.screenSize)) {
            // The list is drawn outside the walk, so it takes plain white instead of the tints
            // above its entity.
            ctx.tint = {1, 1, 1, 1};
            open->drawList(ctx, *box);
        }
    text_.endFrame();
}

void UiSystem::drawOverlay(DrawList& list, TextureCache& textures, Vec2 area) { overlay_.draw(list, textures, area); }

void UiSystem::drawServiceScreens(DrawList& list, TextureCache& textures, Vec2 area) {
    services_.draw(list, textures, text_, area);
}

bool UiSystem::hitTest(Vec2 screenPixels) const {
    if (services_.covering() || router_.openDropdown()) return true;
    return raycastTop(scene_, screenPixels, screenSize()).has_value();
}

namespace ui {

UiSystem* systemOf(const Scene& scene) { return scene.services().ui; }

bool hitTest(const Scene& scene, Vec2 screenPixels) {
    const UiSystem* system = systemOf(scene);
    return system && system->hitTest(screenPixels);
}

void drawFullScreen(const Scene& scene, Color color, int depth, std::string_view texture) {
    if (UiSystem* system = systemOf(scene)) system->overlay().drawFullScreen(color, depth, texture);
}

}  // namespace ui

}  // namespace engine
