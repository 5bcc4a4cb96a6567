#pragma once
// A component's fields, checked and resolved when the data is loaded, kept as
// the exact sequence of reads its field setters make. Instantiating replays the
// sequence (TapeReader), so spawning does no parsing and no path searching:
// references are already indexes into the entities and components being made.
#include <string>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

class DataTemplate;

struct Step {
    enum class Kind : uint8_t {
        Field,      // starts a field: `field` is its entry
        Bool, Int, Float, String, Vec2, Vec3, Color, Enum,
        Entity,     // `index`: node, relative to the component's node base
        Component,  // `index`: component, relative to the component base
        Template,   // `tpl`
        Operation,  // `index` as for Component, `op`, `text` is "Type.Operation"
        Empty,      // a reference left empty (null)
        List,       // `index` elements follow
        Record,     // `index` fields follow
    };
    Kind kind = Kind::Empty;
    bool flag = false;
    int index = 0;
    float v[4] = {0, 0, 0, 0};
    std::string text;
    const FieldEntry* field = nullptr;
    const OperationEntry* op = nullptr;
    const DataTemplate* tpl = nullptr;
};

using Tape = std::vector<Step>;

}  // namespace engine
