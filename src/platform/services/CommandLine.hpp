#pragma once
// The program's command line.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {

struct LaunchOptions {
    bool headless = false;
    std::string scene;
    uint64_t frames = 0;  // 0: until the game quits
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string profile;
    std::string data;
    bool stats = false;
    bool profileDump = false;
    std::string screenshot;   // PNG written after the last frame
    bool mouseTouch = false;  // the mouse also acts as a finger
    bool testStore = false;   // purchases complete in a local dialog
    bool fullscreen = false;
    std::string record;  // write the run's input stream here at exit
    std::string replay;  // play a recorded run back (headless)
    std::string theme;   // first level theme: "mineshaft", "ice" or "factory"; empty keeps the scene's
    bool bot = false;    // the climbing bot plays
};

// Parses argv. Returns the options, or the exit code when the program should
// stop at once: 0 after --help or --version (printed to `out`), 2 after a bad
// command line (the message printed to `err`).
struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};
ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace engine
