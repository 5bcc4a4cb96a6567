/*
 * Turns argv into LaunchOptions, or into an exit code when the program should stop at once. The
 * engine's options and the game's are registered on one CLI11 app, which stores what it parses in
 * local variables. Before that parse, argv is scanned for options left without a value; after it,
 * the two numbers are converted by stricter rules and the game's options are copied into a map.
 * Each failure writes its message to the error stream and gives exit code 2.
 */
#include "platform/services/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>

#ifndef QUIMBLY_VERSION
#define QUIMBLY_VERSION "0.0.0"
#endif

namespace engine {
namespace {

// A count or a seed: decimal digits only, within the 64-bit range. CLI11's
// own conversion wraps a value beyond it around, takes "-1" as its largest,
// and "0x10" as 16.
std::optional<uint64_t> wholeNumber(const std::string& text) {
    // The largest value, 18446744073709551615, has 20 digits, so longer text is refused,
    // zero-padded numbers included. The digit test keeps out signs, spaces and a 0x prefix.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 18446744073709551616 also has 20 digits and gets this far; from_chars then reports it as out
    // of range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An option that takes a value followed by another option, or by nothing,
// was given no value: CLI11 would take the next option's name as it.
std::optional<std::string> missingValue(int argc, const char* const* argv, const std::set<std::string>& takesValue) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") return std::nullopt;
        // A joined form such as --frames=10 equals no name in the set and is passed over: it
        // carries its value with it.
        if (!takesValue.contains(arg)) continue;
        if (i + 1 == argc) return arg + " needs a value";
        const std::string next = argv[i + 1];
        // Just a double dash marks the next word as an option, so "--seed -1" passes here and is
        // left for wholeNumber to refuse.
        if (next.starts_with("--")) return arg + " needs a value (" + next + " is an option)";
        ++i;
    }
    return std::nullopt;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                   const std::vector<GameOption>& gameOptions) {
    LaunchOptions opt;
    CLI::App app{"Quimbly: climb the falling blocks, outrun the lava."};
    app.set_version_flag("--version", std::string("quimbly ") + QUIMBLY_VERSION);
    app.add_flag("--headless", opt.headless, "Run with no window and no sound device (without --frames: until killed)");
    app.add_option("--scene", opt.scene, "Scene to start in (default: TitleScreen, or the first of the scene list)");
    // Held as text so that wholeNumber does the conversion rather than CLI11.
    std::string framesText, seedText;
    app.add_option("--frames", framesText, "Stop after this many frames (default: run until quit)");
    auto* seed = app.add_option("--seed", seedText, "Seed for every random draw (0 to 18446744073709551615)");
    app.add_option("--profile", opt.profile, "Profile file (default: $QUIMBLY_PROFILE or the XDG data folder)");
    app.add_option("--data", opt.data, "Game data folder");
    app.add_flag("--stats", opt.stats, "Print figures of the run at exit, one 'name: value' a line");
    app.add_flag("--profile-dump", opt.profileDump, "Print every stored key with its type and value, then exit");
    app.add_option("--screenshot", opt.screenshot, "Write a PNG of the last frame (with --frames N: frame N)");
    app.add_flag("--mouse-touch,!--no-mouse-touch", opt.mouseTouch,
                 "The mouse acts as a finger (the default); --no-mouse-touch: only as a pointer");
    app.add_flag("--test-store", opt.testStore, "Purchases complete, cancel or fail in a local dialog instead of a store");
    app.add_flag("--fullscreen", opt.fullscreen, "Start in fullscreen (F11 toggles)");
    app.add_option("--record", opt.record, "Write the run's seed and input stream to FILE at exit");
    app.add_option("--replay", opt.replay, "Play back a recorded run exactly, frame times and all");
    // CLI11 keeps references to these strings, so the vector gets its full size here and must not
    // grow before parsing is done. A flag's entry stays empty.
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
    // Collected from the app itself, so the game's options are covered too; flags expect no value
    // and are left out.
    std::set<std::string> takesValue;
    for (const CLI::Option* o : app.get_options())
        if (o->get_expected_min() > 0)
            for (const std::string& name : o->get_lnames()) takesValue.insert("--" + name);
    if (const std::optional<std::string> fault = missingValue(argc, argv, takesValue)) {
        err << *fault << "\nRun with --help for more information.\n";
        return {std::nullopt, 2};
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // For --help and --version this prints to out and returns 0; CLI11's various error codes
        // are folded into 2.
        const int code = app.exit(e, out, err);
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    for (auto [name, text, out] : {std::tuple{"--frames", &framesText, &opt.frames}, std::tuple{"--seed", &seedText, &opt.seed}}) {
        // An empty text with a nonzero count was given that way, as in --seed "", and goes on to
        // be refused.
        if (text->empty() && app.count(name) == 0) continue;
        const std::optional<uint64_t> value = wholeNumber(*text);
        if (!value) {
            err << name << ": expected a whole number from 0 to 18446744073709551615, got \"" << *text << "\"\n";
            return {std::nullopt, 2};
        }
        *out = *value;
    }
    // Tells --seed 0 from no seed at all, since both leave the number at 0.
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
