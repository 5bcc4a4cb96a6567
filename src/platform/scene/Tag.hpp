#pragma once
// Tags are interned: comparing and indexing by tag is an integer operation.
// Keep a `static const Tag` for tags that are looked up every frame.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Tag {
public:
    Tag() = default;  // the empty tag, "Untagged"
    explicit Tag(std::string_view name);
    uint32_t id() const { return id_; }
    const std::string& name() const;
    bool empty() const { return id_ == 0; }
    bool operator==(const Tag&) const = default;
    // The tag's id if the name has ever been interned, without interning it.
    static bool lookup(std::string_view name, Tag& out);

private:
    uint32_t id_ = 0;
};

}  // namespace engine
