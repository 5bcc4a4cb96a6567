/*
 * Each event becomes one line of JSON that is logged, appended to the file if a path is set, and
 * kept in memory.
 */
#include "platform/services/Analytics.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>

#include "platform/services/Clock.hpp"
#include "platform/services/Log.hpp"

namespace engine {

namespace {
// The parse must use up the whole text: "12" becomes an integer, "1.5" a floating-point number,
// and "12px" stays a string. An integer too large for long long falls through to the second parse.
nlohmann::json valueOf(const std::string& text) {
    long long whole = 0;
    if (auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
        ec == std::errc() && end == text.data() + text.size() && !text.empty())
        return whole;
    double number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
    return text;
}
}  // namespace

void Analytics::track(const std::string& name, const Parameters& parameters) {
    nlohmann::json line;
    line["event"] = name;
    line["time"] = Clock::epochSeconds();
    // Without this an event with no parameters would be written with null instead of {}.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : parameters) params[key] = valueOf(value);
    line["parameters"] = std::move(params);
    std::string text = line.dump();
    log::info("Analytics event {}", text);
    if (!path_.empty()) {
        std::ofstream out(path_, std::ios::app);
        if (out) out << text << '\n';
        else log::warn("Analytics: cannot append to {}", path_);
    }
    recorded_.push_back(std::move(text));
    // The 4097th entry drops the oldest 2048 and leaves 2049, so the shifting happens rarely.
    if (recorded_.size() > 4096) recorded_.erase(recorded_.begin(), recorded_.begin() + 2048);
}

}  // namespace engine
