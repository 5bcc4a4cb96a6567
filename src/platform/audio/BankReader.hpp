#pragma once
// Reads the plain values of sound bank entries and says exactly where a
// value is wrong: "data/audio/bank.json: event "event:/X", layer 2, field
// "wave": expected one of ..., got ...".
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/data/Json.hpp"

namespace engine::audio {

class BankReader {
public:
    explicit BankReader(std::string file) : file_(std::move(file)) {}

    // Narrows the place named in messages while alive.
    class Scope {
    public:
        Scope(BankReader& reader, const std::string& part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BankReader& reader_;
        size_t length_;
    };

    [[noreturn]] void fail(const std::string& detail) const;
    [[noreturn]] void failField(const std::string& key, const std::string& detail) const;

    const Json& object(const Json& v, const std::string& what) const;
    // Every key of `obj` must be one of `known`, so a misspelt field is caught.
    void onlyKeys(const Json& obj, std::initializer_list<const char*> known) const;

    float number(const Json& obj, const char* key, float fallback, float min, float max) const;
    float requiredNumber(const Json& obj, const char* key, float min, float max) const;
    // A number, or [start, end] for a sweep.
    void range(const Json& obj, const char* key, float min, float max, float& start, float& end) const;
    int integer(const Json& obj, const char* key, int fallback, int min, int max) const;
    bool boolean(const Json& obj, const char* key, bool fallback) const;
    std::string text(const Json& obj, const char* key, const std::string& fallback) const;
    std::vector<int> integers(const Json& obj, const char* key, int min, int max) const;
    // Index of the value among `names`; `fallback` when the key is absent.
    int choice(const Json& obj, const char* key, std::initializer_list<const char*> names, int fallback) const;

private:
    std::string where() const;

    std::string file_;
    std::string place_;
};

}  // namespace engine::audio
