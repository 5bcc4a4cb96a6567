/*
 * Sends each log line to live captures and then to one spdlog logger, whose sinks are stderr and
 * whichever files have been opened. A single Backend holds the logger, the opened paths and the
 * list of captures, and the functions here reach it through backend(). Captures add themselves to
 * that list on construction and leave it on destruction.
 */
#include "platform/services/Log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <memory>

namespace engine::log {

namespace {

spdlog::level::level_enum toSpdlog(Level level) {
    switch (level) {
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::err;
}

// The one log of the process. Kept out of spdlog's registry so that nothing
// else can replace or drop it by name.
struct Backend {
    // Must stay declared before the logger, which is built from it: members are initialised in
    // order of declaration.
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    spdlog::logger logger{"quimbly", console};
    std::vector<std::string> filePaths;
    std::vector<Capture*> captures;

    Backend() {
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
        logger.set_level(spdlog::level::trace);  // each sink filters for itself
        logger.flush_on(spdlog::level::info);    // a crash must not eat the last lines
    }
};

Backend& backend() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static Backend instance;
    return instance;
}

bool holds(const Capture::Line& line, std::string_view text) {
    return line.text.find(text) != std::string::npos;
}

}  // namespace

void write(Level level, std::string_view message) {
    Backend& b = backend();
    // Captures get their copy before the logger filters by level, so setConsoleLevel does not
    // affect them.
    for (Capture* capture : b.captures) capture->lines_.push_back({level, std::string(message)});
    // Handed over as finished text, not as a pattern, so braces in a message print as they are.
    b.logger.log(toSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
}

void openFile(const std::string& path) {
    Backend& b = backend();
    // A second sink on the same path would write each line twice. Paths are compared as text.
    if (std::find(b.filePaths.begin(), b.filePaths.end(), path) != b.filePaths.end()) return;
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, /*truncate=*/false);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        sink->set_level(spdlog::level::info);
        b.logger.sinks().push_back(sink);
        // Noted after the sink was opened and added, so a path that failed can be tried again.
        b.filePaths.push_back(path);
    } catch (const spdlog::spdlog_ex& e) {
        // No log file is no reason to stop the game; stderr still works.
        write(Level::Warning, engine::format("could not open log file {}: {}", path, e.what()));
    }
}

void closeFiles() {
    Backend& b = backend();
    b.logger.flush();
    // Leaves the console as the sole sink. Clearing the paths as well lets openFile accept the
    // same file again.
    b.logger.sinks() = {b.console};
    b.filePaths.clear();
}

void setConsoleLevel(Level level) { backend().console->set_level(toSpdlog(level)); }

Capture::Capture() { backend().captures.push_back(this); }

Capture::~Capture() {
    auto& captures = backend().captures;
    // Without this, the next write would append to a destroyed object through the stored pointer.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool Capture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) { return holds(line, text); });
}

bool Capture::contains(Level level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& line) { return line.level == level && holds(line, text); });
}

}  // namespace engine::log
