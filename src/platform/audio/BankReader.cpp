/*
 * Reads checked values out of the sound bank's JSON and throws a DataError at the first one that
 * does not fit. Scopes build up a description of the current place as the caller goes deeper, and
 * each error message starts with the file and that place. Optional fields return the caller's
 * fallback when absent, but a field that is present must be valid. Only the names passed to
 * onlyKeys() are accepted as fields there.
 */
#include "platform/audio/BankReader.hpp"

#include <cmath>

#include "platform/data/DataError.hpp"
#include "platform/data/JsonValues.hpp"
#include "platform/services/Format.hpp"

namespace engine::audio {
namespace {

std::string joined(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

std::string between(float min, float max) {
    return engine::format("a number from {} to {}", min, max);
}

}  // namespace

// Remembers the length of the place before adding to it. Inside a scope "a", a scope "b" makes the
// place "a, b".
BankReader::Scope::Scope(BankReader& reader, const std::string& part) : reader_(reader), length_(reader.place_.size()) {
    if (!reader_.place_.empty()) reader_.place_ += ", ";
    reader_.place_ += part;
}

// Cutting back to the old length removes this part and anything added after it, so scopes must end
// in the reverse order of their making. It also runs when an error passes through; the message has
// its own copy of the place by then.
BankReader::Scope::~Scope() { reader_.place_.resize(length_); }

std::string BankReader::where() const { return place_.empty() ? file_ : file_ + ": " + place_; }

void BankReader::fail(const std::string& detail) const { throw DataError(where() + ": " + detail); }

void BankReader::failField(const std::string& key, const std::string& detail) const {
    // The field follows a comma when a place is known, as in `file: a, field "k": ...`, and a
    // colon directly after the file name otherwise.
    throw DataError(where() + (place_.empty() ? ": " : ", ") + "field \"" + key + "\": " + detail);
}

const Json& BankReader::object(const Json& v, const std::string& what) const {
    if (!v.is_object()) fail("expected " + what + " as an object, got " + describeJson(v));
    return v;
}

// Refusing unknown names catches a misspelt optional field, which would otherwise quietly get its
// fallback.
void BankReader::onlyKeys(const Json& obj, std::initializer_list<const char*> known) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        for (const char* name : known) found = found || it.key() == name;
        if (!found) failField(it.key(), "unknown field (known: " + joined(known) + ")");
    }
}

// The fallback is returned as it is, without a check against the range.
float BankReader::number(const Json& obj, const char* key, float fallback, float min, float max) const {
    if (!obj.contains(key)) return fallback;
    return requiredNumber(obj, key, min, max);
}

float BankReader::requiredNumber(const Json& obj, const char* key, float min, float max) const {
    if (!obj.contains(key)) failField(key, "missing; expected " + between(min, max));
    const auto value = floatOf(obj[key]);
    // Both limits are allowed values. The finite test is needed because a NaN compares false with
    // either limit and would pass.
    if (!value || !std::isfinite(*value) || *value < min || *value > max)
        failField(key, "expected " + between(min, max) + ", got " + describeJson(obj[key]));
    return *value;
}

// Accepts one number for a steady value or a pair for a change: 0.5 sets both ends to 0.5, and [1,
// 0] gives start 1 and end 0. The two need not be in rising order.
void BankReader::range(const Json& obj, const char* key, float min, float max, float& start, float& end) const {
    if (!obj.contains(key)) failField(key, "missing; expected " + between(min, max) + " or [start, end]");
    const Json& v = obj[key];
    if (v.is_array()) {
        if (v.size() != 2) failField(key, "expected [start, end], got " + describeJson(v));
        // Wrapping the pair in an object lets requiredNumber() check each half and name "start" or
        // "end" in its error.
        Json pair = Json::object({{"start", v[0]}, {"end", v[1]}});
        start = requiredNumber(pair, "start", min, max);
        end = requiredNumber(pair, "end", min, max);
        return;
    }
    start = end = requiredNumber(obj, key, min, max);
}

int BankReader::integer(const Json& obj, const char* key, int fallback, int min, int max) const {
    if (!obj.contains(key)) return fallback;
    const auto value = intOf(obj[key]);
    if (!value || *value < min || *value > max)
        failField(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                           ", got " + describeJson(obj[key]));
    return *value;
}

bool BankReader::boolean(const Json& obj, const char* key, bool fallback) const {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_boolean()) failField(key, "expected true or false, got " + describeJson(obj[key]));
    return obj[key].get<bool>();
}

std::string BankReader::text(const Json& obj, const char* key, const std::string& fallback) const {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_string()) failField(key, "expected a string, got " + describeJson(obj[key]));
    return obj[key].get<std::string>();
}

// The field must be present and hold at least one number, so the result is never empty.
std::vector<int> BankReader::integers(const Json& obj, const char* key, int min, int max) const {
    if (!obj.contains(key)) failField(key, "missing; expected a list of whole numbers");
    const Json& v = obj[key];
    if (!v.is_array() || v.empty()) failField(key, "expected a non-empty list of whole numbers, got " + describeJson(v));
    std::vector<int> out;
    for (size_t i = 0; i < v.size(); ++i) {
        const auto value = intOf(v[i]);
        // An error names the element by its position from 0: a bad third entry of "k" is reported
        // as "k[2]".
        if (!value || *value < min || *value > max)
            failField(std::string(key) + "[" + std::to_string(i) + "]",
                      "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                          ", got " + describeJson(v[i]));
        out.push_back(*value);
    }
    return out;
}

// Returns the position of the matching name, so the order of `names` matters to the caller: with
// "a", "b", "c" the text "b" gives 1. A value that is not a string matches nothing and ends in the
// error.
int BankReader::choice(const Json& obj, const char* key, std::initializer_list<const char*> names, int fallback) const {
    if (!obj.contains(key)) return fallback;
    const Json& v = obj[key];
    int index = 0;
    for (const char* name : names) {
        if (v.is_string() && v.get<std::string>() == name) return index;
        ++index;
    }
    failField(key, "expected one of " + joined(names) + ", got " + describeJson(v));
}

}  // namespace engine::audio
