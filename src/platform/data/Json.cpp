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

// The byte at which the nesting first goes deeper than kMaxJsonDepth.
size_t tooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

namespace {

// The library's faults in this layer's words; `parse` parses `text`.
template <typename Parse>
Json reported(const std::string& text, const std::string& file, Parse parse) {
    try {
        return parse();
    } catch (const Json::parse_error& e) {
        throw DataError(file + ": invalid JSON at " + locate(text, e.byte) + ": " + reasonOf(e.what()));
    } catch (const Json::out_of_range& e) {
        // A number beyond the double range ("1e400"), which the library names in quotes.
        const std::string what = e.what();
        const size_t open = what.find('\''), close = what.rfind('\'');
        const std::string number = open < close ? what.substr(open + 1, close - open - 1) : std::string();
        const size_t at = number.empty() ? std::string::npos : text.find(number);
        throw DataError(file + ": invalid JSON" + (at == std::string::npos ? "" : " at " + locate(text, at + 1)) +
                        ": the number " + number + " is out of range");
    }
}

}  // namespace

// A key written twice in one object would silently lose one of its values, so
// it is refused while parsing; so is nesting deeper than kMaxJsonDepth, before
// the compiler's walk over entities and their children recurses into it.
Json parseJson(const std::string& text, const std::string& file) {
    std::vector<std::set<std::string>> open;
    int depth = 0;
    auto check = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (++depth > kMaxJsonDepth)
                    throw DataError(file + ": lists and objects nested deeper than " + std::to_string(kMaxJsonDepth) +
                                    " at " + locate(text, tooDeepAt(text) + 1));
                if (event == Json::parse_event_t::object_start) open.emplace_back();
                break;
            case Json::parse_event_t::object_end: open.pop_back(); [[fallthrough]];
            case Json::parse_event_t::array_end: --depth; break;
            case Json::parse_event_t::key:
                if (!open.back().insert(parsed.get<std::string>()).second)
                    throw DataError(file + ": key \"" + parsed.get<std::string>() + "\" is written twice in one object");
                break;
            case Json::parse_event_t::value: break;
        }
        return true;
    };
    return reported(text, file, [&] { return Json::parse(text, check); });
}

Json parseCheckedJson(const std::string& text, const std::string& file) {
    return reported(text, file, [&] { return Json::parse(text); });
}

}  // namespace engine
