#pragma once
// The host that shows the game to a player and reads the player's input: the
// desktop window in the desktop build, the page's canvas in the browser build.
// The build links exactly one of them; the program asks for it by this name
// and does not know which it got.
//
//   if (auto host = PlayerHost::open(game, graphics, options)) return host->run();
//   else /* nothing to show on: run headless */
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/InputBindings.hpp"

namespace engine {

class Game;
class Graphics;

struct HostOptions {
    bool mouseAsTouch = true;  // the left mouse button also acts as a finger (in a browser: always)
    InputBindings bindings;     // the game's virtual buttons and axes
    bool vsync = true;
    bool fullscreen = false;
    int windowWidth = 450;
    int windowHeight = 800;
    uint64_t frames = 0;         // stop after this many frames (0: until closed or quit)
    std::string screenshotPath;  // written after frame `frames` (or the last frame)
};

class PlayerHost {
public:
    // The build's host; nullptr (and a warning) when it cannot show anything.
    static std::unique_ptr<PlayerHost> open(Game& game, Graphics& graphics, const HostOptions& options);
    // Where the build keeps what it can make again (the rendered music), so
    // that the next start is quicker; empty where nothing is worth keeping.
    static std::filesystem::path cacheFolder();
    virtual ~PlayerHost() = default;
    // Runs the game until the player closes it, the game asks to quit, or the
    // frame count is reached. 0, or 1 when a requested screenshot failed. In
    // the browser the page's loop runs the frames and this does not return.
    virtual int run() = 0;
};

}  // namespace engine
