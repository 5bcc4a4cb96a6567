#pragma once
// Where in the data a value sits, for error messages:
//   data/scenes/MainLevel.json: entity "Player/GroundCheck", component BoxCollider, field "size": ...
#include <string>

namespace engine {

struct Where {
    std::string file;       // as shown, e.g. "data/scenes/MainLevel.json"
    std::string entity;     // entity path, empty for the file as a whole
    std::string component;  // e.g. "BoxCollider" or "BoxCollider #2"
    std::string key;        // an entity's own key, e.g. "position"
    std::string field;      // a component's field path, e.g. "blocks[2].obj"

    std::string describe(const std::string& detail) const;
    // Throws DataError with the described message.
    [[noreturn]] void fail(const std::string& detail) const;
};

// Restores the field path when a nested value has been read.
class FieldScope {
public:
    FieldScope(Where& where, const std::string& suffix) : where_(where), length_(where.field.size()) {
        where_.field += suffix;
    }
    ~FieldScope() { where_.field.resize(length_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    Where& where_;
    size_t length_;
};

}  // namespace engine
