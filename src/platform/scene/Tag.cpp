/*
 * Names are interned in one table for the whole process. A tag's id is the index of its text in
 * names, and ids maps the text back, so both must grow together and no entry may be removed.
 */
#include "platform/scene/Tag.hpp"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct TagTable {
    std::deque<std::string> names{""};  // deque: references stay valid as it grows
    std::unordered_map<std::string, uint32_t, StringHash, std::equal_to<>> ids{{"", 0}};
};

// Built on first use, so static tags in other source files can be constructed before main.
TagTable& table() {
    static TagTable t;
    return t;
}

}  // namespace

Tag::Tag(std::string_view name) {
    auto& t = table();
    if (auto it = t.ids.find(name); it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    // Taken before the append, so it equals the index the name is about to get.
    id_ = static_cast<uint32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id_);
}

const std::string& Tag::name() const { return table().names[id_]; }

bool Tag::lookup(std::string_view name, Tag& out) {
    auto& t = table();
    auto it = t.ids.find(name);
    if (it == t.ids.end()) return false;
    out.id_ = it->second;
    return true;
}

}  // namespace engine
