#include "platform/data/Json.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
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

namespace {

// A parse of text that the library has accepted before, building the same
// values (the same kinds of number too) at a fraction of the cost: no event
// callbacks, no check of the characters or of keys written twice. Anything
// it does not expect gives up (NotPlain), and the library parses the text.
class PlainParser {
public:
    struct NotPlain {};

    explicit PlainParser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    Json document() {
        Json out = value(0);
        space();
        if (at_ != end_) throw NotPlain{};
        return out;
    }

private:
    void space() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    char peek() {
        space();
        if (at_ == end_) throw NotPlain{};
        return *at_;
    }
    void expect(char c) {
        if (peek() != c) throw NotPlain{};
        ++at_;
    }
    void word(std::string_view w) {
        if (static_cast<size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) throw NotPlain{};
        at_ += w.size();
    }

    Json value(int depth) {
        if (depth > kMaxJsonDepth) throw NotPlain{};
        switch (peek()) {
            case '{': return object(depth + 1);
            case '[': return array(depth + 1);
            case '"': return Json(string());
            case 't': word("true"); return Json(true);
            case 'f': word("false"); return Json(false);
            case 'n': word("null"); return Json(nullptr);
            default: return number();
        }
    }

    Json object(int depth) {
        ++at_;
        Json out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        if (peek() == '}') {
            ++at_;
            return out;
        }
        for (;;) {
            if (peek() != '"') throw NotPlain{};
            std::string key = string();
            expect(':');
            // Keys are known to be written once: appended without a search.
            members.std::vector<Json::object_t::value_type>::emplace_back(std::move(key), value(depth));
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect('}');
            return out;
        }
    }

    Json array(int depth) {
        ++at_;
        Json out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (peek() == ']') {
            ++at_;
            return out;
        }
        for (;;) {
            items.push_back(value(depth));
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect(']');
            return out;
        }
    }

    std::string string() {
        ++at_;  // the opening quote
        std::string out;
        for (;;) {
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20) ++at_;
            out.append(run, at_);
            if (at_ == end_ || static_cast<unsigned char>(*at_) < 0x20) throw NotPlain{};
            if (*at_++ == '"') return out;
            if (at_ == end_) throw NotPlain{};
            switch (const char c = *at_++) {
                case '"': case '\\': case '/': out += c; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': utf8(codePoint(), out); break;
                default: throw NotPlain{};
            }
        }
    }

    unsigned hex4() {
        if (end_ - at_ < 4) throw NotPlain{};
        unsigned v = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = *at_;
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) throw NotPlain{};
            v = v * 16 + static_cast<unsigned>(d);
        }
        return v;
    }
    // After "\u": one code point, a surrogate pair joined.
    unsigned codePoint() {
        const unsigned first = hex4();
        if (first < 0xD800 || first > 0xDFFF) return first;
        if (first > 0xDBFF || end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') throw NotPlain{};
        at_ += 2;
        const unsigned second = hex4();
        if (second < 0xDC00 || second > 0xDFFF) throw NotPlain{};
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }
    static void utf8(unsigned cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // As the library keeps numbers: a whole number without a sign is
    // unsigned, with one signed, and one out of their range, or with a
    // fraction or an exponent, a double.
    Json number() {
        const char* from = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        const char* digits = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        if (at_ == digits || (*digits == '0' && at_ - digits > 1)) throw NotPlain{};
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            const char* fraction = ++at_;
            while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
            if (at_ == fraction) throw NotPlain{};
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            const char* exponent = at_;
            while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
            if (at_ == exponent) throw NotPlain{};
        }
        if (whole) {
            if (negative) {
                std::int64_t v = 0;
                if (std::from_chars(from, at_, v).ec == std::errc()) return Json(v);
            } else {
                std::uint64_t v = 0;
                if (std::from_chars(from, at_, v).ec == std::errc()) return Json(v);
            }
        }
#if defined(__cpp_lib_to_chars)
        double v = 0;
        const auto [end, error] = std::from_chars(from, at_, v);
        if (error != std::errc() || end != at_) throw NotPlain{};  // out of range: the library says so
        return Json(v);
#else
        // A standard library without decimal from_chars (the browser's):
        // the library reads the number.
        return Json::parse(std::string_view(from, static_cast<size_t>(at_ - from)));
#endif
    }

    const char* at_;
    const char* end_;
};

}  // namespace

Json parseCheckedJson(const std::string& text, const std::string& file) {
    try {
        return PlainParser(text).document();
    } catch (const PlainParser::NotPlain&) {
        return reported(text, file, [&] { return Json::parse(text); });
    }
}

}  // namespace engine
