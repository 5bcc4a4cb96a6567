#pragma once
// Compiles one scene or template file into a blueprint: first the entity tree
// (names, transforms, component types, template instances copied in), then
// every component's fields, so that references may point anywhere in the file.
//
// An entity with "template" is an instance: its own name, tag, active and
// transform keys replace the template root's, and its components and children
// are added after the template's.
#include <string>
#include <vector>

#include "platform/data/Blueprint.hpp"
#include "platform/data/EntityIndex.hpp"
#include "platform/data/Json.hpp"
#include "platform/data/Where.hpp"

namespace engine {

class Prototypes;
class TemplateLookup;

class FileCompiler {
public:
    FileCompiler(std::string file, TemplateLookup& templates, Prototypes& prototypes, bool isTemplate);

    // { "name": "MainLevel", "entities": [ ... ] }; `name` must match the file's when given.
    Blueprint compileScene(const Json& doc, const std::string& sceneName);
    // One entity; its name defaults to `defaultName` (the file's stem).
    Blueprint compileTemplate(const Json& doc, const std::string& defaultName);

private:
    struct Pending {
        int component;
        const Json* object;
        Where where;
    };

    int addEntity(const Json& e, int parent, const std::string& label, const std::string* defaultName);
    int makeNode(const Json& e, int parent, Where& where, const std::string* defaultName);
    void applyKeys(const Json& e, NodeDesc& node, Where& where);
    void addComponents(const Json& list, int node, Where& where);
    void compilePending();

    Where fileWhere() const { return Where{file_, {}, {}, {}, {}}; }

    std::string file_;
    TemplateLookup& templates_;
    Prototypes& prototypes_;
    Blueprint blueprint_;
    EntityIndex index_;
    std::vector<Pending> pending_;
};

}  // namespace engine
