#pragma once
// Immediate-mode drawing over the whole screen (the fade between scenes):
// components ask for it in their tick or late tick, every frame they want it
// shown, and it is drawn once, after the interface, that frame.
//
// Order: a higher depth is drawn first, so a lower depth lies on top (a fade
// at depth -1000 covers everything else drawn here); requests of equal depth
// draw in the order they were made.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"

namespace engine {

class ScreenOverlay {
public:
    // `texture` (a texture name, optional) is tinted by `color`.
    void drawFullScreen(Color color, int depth, std::string_view texture = {});
    // Draws this frame's requests over (0, 0) .. screenSize and forgets them.
    void draw(DrawList& list, TextureCache& textures, Vec2 screenSize);
    void clear() { requests_.clear(); }
    size_t pending() const { return requests_.size(); }

private:
    struct Request {
        Color color;
        int depth = 0;
        std::string texture;
    };
    std::vector<Request> requests_;
};

}  // namespace engine
