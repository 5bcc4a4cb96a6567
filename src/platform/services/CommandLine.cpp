#include "platform/services/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <ostream>

#ifndef QUIMBLY_VERSION
#define QUIMBLY_VERSION "0.0.0"
#endif

namespace engine {

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                   const std::vector<GameOption>& gameOptions) {
    LaunchOptions opt;
    CLI::App app{"Quimbly: climb the falling blocks, outrun the lava."};
    app.set_version_flag("--version", std::string("quimbly ") + QUIMBLY_VERSION);
    app.add_flag("--headless", opt.headless, "Run with no window and no sound device");
    app.add_option("--scene", opt.scene, "Scene to start in (default: TitleScreen, or the first of the scene list)");
    app.add_option("--frames", opt.frames, "Stop after this many frames (default: run until quit)")->check(CLI::NonNegativeNumber);
    auto* seed = app.add_option("--seed", opt.seed, "Seed for every random draw");
    app.add_option("--profile", opt.profile, "Profile file (default: $QUIMBLY_PROFILE or the XDG data folder)");
    app.add_option("--data", opt.data, "Game data folder");
    app.add_flag("--stats", opt.stats, "Print figures of the run at exit, one 'name: value' a line");
    app.add_flag("--profile-dump", opt.profileDump, "Print every stored key with its type and value, then exit");
    app.add_option("--screenshot", opt.screenshot, "Write a PNG of the last frame (with --frames N: frame N)");
    app.add_flag("--mouse-touch", opt.mouseTouch, "The mouse also acts as a finger on the touch screen");
    app.add_flag("--test-store", opt.testStore, "Purchases complete or cancel in a local dialog instead of a store");
    app.add_flag("--fullscreen", opt.fullscreen, "Start in fullscreen (F11 toggles)");
    app.add_option("--record", opt.record, "Write the run's seed and input stream to FILE at exit");
    app.add_option("--replay", opt.replay, "Play back a recorded run exactly, frame times and all");
    std::vector<std::string> values(gameOptions.size());
    std::vector<CLI::Option*> given(gameOptions.size());
    for (size_t i = 0; i < gameOptions.size(); ++i) {
        const GameOption& g = gameOptions[i];
        if (!g.takesValue) {
            given[i] = app.add_flag(g.name, g.help);
            continue;
        }
        given[i] = app.add_option(g.name, values[i], g.help);
        if (!g.choices.empty()) given[i]->check(CLI::IsMember(g.choices));
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    opt.seedGiven = seed->count() > 0;
    for (size_t i = 0; i < gameOptions.size(); ++i)
        if (given[i]->count() > 0) opt.game[gameOptions[i].name] = values[i];
    if (!opt.record.empty() && !opt.replay.empty()) {
        err << "--record and --replay cannot be used together\n";
        return {std::nullopt, 2};
    }
    return {opt, 0};
}

}  // namespace engine
