#pragma once
// Compiled blueprints as bytes, so that a returning player's start builds its
// first scene without parsing and checking the scene's files again: a scene
// and the templates compiled along with it (those it instances) are written
// once, and later starts read them back (the catalog keeps them in the
// user's cache folder, KeptFile.hpp, under the key of the data and of this
// very program).
//
// Blueprints hold pointers into the program: component types, the entries of
// field tables and operations, templates. They are written as names and
// places (a field as its place in the table it belongs to, found by playing
// the recorded reads on a fresh component, as loading does) and found again
// when read. Recorded fields that are shared stay shared.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Blueprint.hpp"

namespace engine {

class DataTemplate;
class TemplateLookup;

struct KeptBlueprints {
    Blueprint scene;
    struct Compiled {
        const DataTemplate* of = nullptr;
        Blueprint blueprint;
    };
    std::vector<Compiled> templates;
};

class BlueprintFile {
public:
    // `templates` were compiled along with the scene; their blueprints are
    // written too. Empty where a pointer in them is not one this program can
    // name (a blueprint not made by the loader).
    static std::string write(const Blueprint& scene, const std::vector<const DataTemplate*>& templates);
    // Nothing where `bytes` are not such a file, or name a component type, a
    // field, an operation or a template that this program or data lacks.
    static std::optional<KeptBlueprints> read(std::string_view bytes, const TemplateLookup& templates);
};

}  // namespace engine
