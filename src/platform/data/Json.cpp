#include "platform/data/Json.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/data/DataError.hpp"

namespace engine {
namespace {

// nlohmann reports the byte of the last character it read (1-based); its own
// line and column are sometimes 0, so they are worked out from the text.
std::string locate(const std::string& text, size_t byte) {
    const size_t pos = std::min(byte > 0 ? byte - 1 : 0, text.size());
    const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
    const size_t lineStart = text.rfind('\n', pos == 0 ? 0 : pos - 1);
    const size_t column = (lineStart == std::string::npos || pos == 0) ? pos + 1 : pos - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's own words after "... column N: ".
std::string reasonOf(const std::string& what) {
    const size_t at = what.find("column ");
    const size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

// A key written twice in one object would silently lose one of its values, so
// it is refused while parsing.
Json parseJson(const std::string& text, const std::string& file) {
    std::vector<std::set<std::string>> open;
    auto check = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) open.emplace_back();
        else if (event == Json::parse_event_t::object_end) open.pop_back();
        else if (event == Json::parse_event_t::key && !open.back().insert(parsed.get<std::string>()).second)
            throw DataError(file + ": key \"" + parsed.get<std::string>() + "\" is written twice in one object");
        return true;
    };
    try {
        return Json::parse(text, check);
    } catch (const Json::parse_error& e) {
        throw DataError(file + ": invalid JSON at " + locate(text, e.byte) + ": " + reasonOf(e.what()));
    }
}

}  // namespace engine
