/*
 * Queues full-screen fills while the frame's components run, then paints and empties the queue in
 * one pass, so a request lasts until the next draw.
 */
#include "platform/ui/ScreenOverlay.hpp"

#include <algorithm>

namespace engine {

void ScreenOverlay::drawFullScreen(Color color, int depth, std::string_view texture) {
    requests_.push_back({color, depth, std::string(texture)});
}

void ScreenOverlay::draw(DrawList& list, TextureCache& textures, Vec2 screenSize) {
    // Depths 5, -1000 and 0 come out as 5, 0, -1000.
    std::stable_sort(requests_.begin(), requests_.end(),
                     [](const Request& a, const Request& b) { return a.depth > b.depth; });
    const Rect screen{0, 0, screenSize.x, screenSize.y};
    for (const Request& r : requests_) {
        if (r.color.a <= 0) continue;
        const TextureId texture = textures.find(r.texture);
        // With no texture found for the name, the colour fills the screen by itself.
        if (texture == kNoTexture) {
            list.fillRect(screen, r.color);
            continue;
        }
        list.texturedQuad({Vec2{screen.x, screen.y}, Vec2{screen.right(), screen.y}, Vec2{screen.right(), screen.top()},
                           Vec2{screen.x, screen.top()}},
                          texture, r.color);
    }
    requests_.clear();
}

}  // namespace engine
