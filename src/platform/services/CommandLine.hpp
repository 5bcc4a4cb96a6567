#pragma once
// The program's command line: the engine's own options, and those the game
// declares (GameOption) beside them, shown in one --help.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    bool mouseTouch = true;   // the mouse also acts as a finger (--no-mouse-touch: a pointer only)
    bool testStore = false;   // purchases complete in a local dialog
    bool fullscreen = false;
    std::string record;  // write the run's input stream here at exit
    std::string replay;  // play a recorded run back (headless)
    // The game's own options that were given: name ("--theme") to value ("" for a flag).
    std::map<std::string, std::string> game;

    bool has(const std::string& option) const { return game.contains(option); }
    std::string value(const std::string& option) const {
        const auto it = game.find(option);
        return it == game.end() ? std::string() : it->second;
    }
};

// An option of the game's: a flag, or one that takes a value (from `choices`
// when there are any).
struct GameOption {
    std::string name;  // "--theme"
    std::string help;
    bool takesValue = false;
    std::vector<std::string> choices;
};

// Parses argv. Returns the options, or the exit code when the program should
// stop at once: 0 after --help or --version (printed to `out`), 2 after a bad
// command line (the message printed to `err`).
struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};
ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                   const std::vector<GameOption>& gameOptions = {});

}  // namespace engine
