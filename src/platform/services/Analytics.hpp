#pragma once
// Analytics events, appended as JSON lines to a local file next to the
// profile. Nothing leaves the machine.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Analytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // Where events go; empty: recorded in memory only.
    void setFile(std::string path) { path_ = std::move(path); }
    const std::string& file() const { return path_; }
    // One event; values are written as JSON numbers when they read as
    // numbers, as strings otherwise.
    void track(const std::string& name, const Parameters& parameters);
    const std::vector<std::string>& recorded() const { return recorded_; }
    void clearRecord() { recorded_.clear(); }

private:
    std::string path_;
    std::vector<std::string> recorded_;
};

}  // namespace engine
