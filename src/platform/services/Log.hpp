#pragma once
// The game's diagnostic log: three levels, to stderr and to a log file.
// Messages are for developers; the player never sees them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Format.hpp"

namespace engine::log {

enum class Level { Info, Warning, Error };

// Writes one line at the given level to every sink.
void write(Level level, std::string_view message);

template <class... Args>
void info(std::string_view pattern, const Args&... args) { write(Level::Info, engine::format(pattern, args...)); }
template <class... Args>
void warn(std::string_view pattern, const Args&... args) { write(Level::Warning, engine::format(pattern, args...)); }
template <class... Args>
void error(std::string_view pattern, const Args&... args) { write(Level::Error, engine::format(pattern, args...)); }

// Adds a log file (appended to). Safe to call again with another path.
void openFile(const std::string& path);
// Stops writing to every log file opened so far (tests, shutdown).
void closeFiles();
// Least level shown on stderr (the file and captures get everything).
void setConsoleLevel(Level level);

// While alive, records every line written, for tests and tools.
class Capture {
public:
    struct Line { Level level; std::string text; };
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& lines() const { return lines_; }
    // Whether some recorded line holds `text` (anywhere in the line).
    bool contains(std::string_view text) const;
    bool contains(Level level, std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<Line> lines_;
};

}  // namespace engine::log
