/*
 * Turns one parsed JSON file into a blueprint in two passes. The first walks the entities depth
 * first, adding nodes and components to the index and checking keys, while each component's JSON
 * object waits in pending_. The second, compilePending, records the fields once the tree is
 * complete, so a reference may name an entity that stands later in the file. A Where travels along
 * and is narrowed to the entity, component or key at hand, so that a fault names its place. The
 * blueprint is moved out at the end, so one compiler serves one file.
 */
#include "platform/data/FileCompiler.hpp"

#include <map>

#include "platform/data/JsonFieldReader.hpp"
#include "platform/data/JsonValues.hpp"
#include "platform/data/TemplateLookup.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace engine {
namespace {

// Serves both the check for unknown keys and the list in its message. A new key must also be
// handled in makeNode, applyKeys or addEntity, or it would be accepted and ignored.
constexpr const char* kEntityKeys[] = {"name", "tag", "active", "position", "rotation",
                                       "scale", "components", "children", "template"};

bool isEntityKey(const std::string& key) {
    for (const char* k : kEntityKeys)
        if (key == k) return true;
    return false;
}

std::string entityKeyList() {
    std::string out;
    for (const char* k : kEntityKeys) out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

[[noreturn]] void expected(const Where& where, const std::string& what, const Json& got) {
    where.fail("expected " + what + ", got " + describeJson(got));
}

// A single number turns about z: 90 gives {0, 0, 90}. An array must have exactly 3 numbers, so a
// pair is refused here though position accepts one.
Vec3 rotationOf(const Json& v, const Where& where) {
    if (auto z = floatOf(v)) return {0, 0, *z};
    if (v.is_array() && v.size() == 3)
        if (auto r = vec3Of(v)) return *r;
    expected(where, "a number (degrees about z) or an array of 3 numbers", v);
}

// One number scales all axes, so 2 gives {2, 2, 2}; a pair leaves z alone, so [2, 3] gives {2, 3,
// 1}.
Vec3 scaleOf(const Json& v, const Where& where) {
    if (auto s = floatOf(v)) return {*s, *s, *s};
    if (v.is_array() && v.size() == 2)
        if (auto s = vec2Of(v)) return {s->x, s->y, 1};
    if (v.is_array() && v.size() == 3)
        if (auto s = vec3Of(v)) return *s;
    expected(where, "a number or an array of 2 or 3 numbers", v);
}

std::string nameOf(const Json& v, const Where& where) {
    if (!v.is_string()) expected(where, "a string", v);
    const std::string& name = v.get_ref<const std::string&>();
    // References use '/' between names and ':' before a type, so a name containing either could
    // not be written in a path.
    if (name.empty() || name.find_first_of("/:") != std::string::npos)
        where.fail("a name must be non-empty and cannot contain '/' or ':', got \"" + name + "\"");
    return name;
}

// The first component of a type keeps the bare type name; the second reads as the name followed by
// " #2".
std::string ordinalLabel(const std::string& typeName, int nth) {
    return nth == 1 ? typeName : typeName + " #" + std::to_string(nth);
}

}  // namespace

// index_ works on blueprint_ itself, so what is added through it is what the compile methods
// return.
FileCompiler::FileCompiler(std::string file, TemplateLookup& templates, Prototypes& prototypes, bool isTemplate)
    : file_(std::move(file)), templates_(templates), prototypes_(prototypes), index_(blueprint_, isTemplate) {}

Blueprint FileCompiler::compileScene(const Json& doc, const std::string& sceneName) {
    Where where = fileWhere();
    if (!doc.is_object()) expected(where, "an object with \"entities\"", doc);
    for (const auto& [key, value] : doc.items()) {
        where.key = key;
        // The name may be left out, but when written it must equal the scene's name.
        if (key == "name") {
            if (!value.is_string() || value.get_ref<const std::string&>() != sceneName)
                expected(where, "\"" + sceneName + "\" (the file's name)", value);
        } else if (key != "entities") {
            where.fail("unknown key (a scene has: name, entities)");
        }
    }
    where.key = "entities";
    if (!doc.contains("entities")) where.fail("missing");
    const Json& entities = doc["entities"];
    if (!entities.is_array()) expected(where, "a list of entities", entities);
    // The position in the list, such as "entities[2]", stands in for the entity in messages until
    // makeNode knows its name.
    for (size_t i = 0; i < entities.size(); ++i) addEntity(entities[i], -1, "entities[" + std::to_string(i) + "]", nullptr);
    // Must come before the move below: it writes the recorded fields into blueprint_.
    compilePending();
    return std::move(blueprint_);
}

// The whole document is one entity, added first, so its root is node 0, where references in a
// template start. defaultName is used when the root has no "name".
Blueprint FileCompiler::compileTemplate(const Json& doc, const std::string& defaultName) {
    addEntity(doc, -1, defaultName, &defaultName);
    compilePending();
    return std::move(blueprint_);
}

int FileCompiler::addEntity(const Json& e, int parent, const std::string& label, const std::string* defaultName) {
    Where where = fileWhere();
    where.entity = label;
    if (!e.is_object()) expected(where, "an entity (an object)", e);
    // All keys are checked before a node is made, so a misspelt key is reported first and not
    // silently skipped by applyKeys.
    for (const auto& [key, value] : e.items()) {
        if (isEntityKey(key)) continue;
        where.key = key;
        where.fail("unknown key (an entity has: " + entityKeyList() + ")");
    }
    // Comes first because components and children need the node's index, and because it sets
    // where.entity to the path that their messages begin with.
    const int node = makeNode(e, parent, where, defaultName);
    if (e.contains("components")) addComponents(e["components"], node, where);
    if (e.contains("children")) {
        where.key = "children";
        const Json& children = e["children"];
        if (!children.is_array()) expected(where, "a list of entities", children);
        where.key.clear();
        // Children come after any that an instanced template brought along, since those were
        // indexed by append in makeNode.
        for (size_t i = 0; i < children.size(); ++i)
            addEntity(children[i], node, where.entity + "/children[" + std::to_string(i) + "]", nullptr);
    }
    return node;
}

int FileCompiler::makeNode(const Json& e, int parent, Where& where, const std::string* defaultName) {
    int node;
    if (e.contains("template")) {
        where.key = "template";
        const Json& t = e["template"];
        if (!t.is_string()) expected(where, "a template reference \"#templates/...\"", t);
        // This may compile another file before it returns. The result is copied into this
        // blueprint, so changes made to the instance leave the template as it was.
        const Blueprint& b = templates_.compiled(resolveTemplate(t.get<std::string>(), templates_, where), where);
        node = index_.append(b, parent);
    } else {
        node = index_.addNode(parent);
        if (!e.contains("name") && !defaultName) where.fail("missing \"name\"");
    }
    where.key = "name";
    // An instance with neither a "name" nor a default keeps the name of the template's root.
    if (e.contains("name")) blueprint_.nodes[node].name = nameOf(e["name"], where);
    else if (defaultName) blueprint_.nodes[node].name = *defaultName;
    where.entity = index_.pathOf(node);
    // Runs after the template is copied in, so keys written here override its values and keys left
    // out keep them.
    applyKeys(e, blueprint_.nodes[node], where);
    where.key.clear();
    return node;
}

void FileCompiler::applyKeys(const Json& e, NodeDesc& node, Where& where) {
    // Keys that match no branch (name, template, components, children) are handled by makeNode and
    // addEntity.
    for (const auto& [key, value] : e.items()) {
        where.key = key;
        if (key == "tag") {
            if (!value.is_string()) expected(where, "a string", value);
            node.tag = Tag(value.get_ref<const std::string&>());
        } else if (key == "active") {
            if (!value.is_boolean()) expected(where, "true or false", value);
            node.active = value.get<bool>();
        } else if (key == "position") {
            auto p = vec3Of(value);
            if (!p) expected(where, "an array of 2 or 3 numbers", value);
            node.position = *p;
        } else if (key == "rotation") node.rotation = rotationOf(value, where);
        else if (key == "scale") node.scale = scaleOf(value, where);
    }
}

void FileCompiler::addComponents(const Json& list, int node, Where& where) {
    where.key = "components";
    if (!list.is_array()) expected(where, "a list of components", list);
    // Counts types within this list alone, so types A, B, A are labelled "A", "B", "A #2";
    // components from an instanced template are not counted.
    std::map<const ComponentType*, int> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        // The order of the tests matters: "type" is looked up only once c is known to be an object
        // that contains it.
        const Json* type = c.is_object() && c.contains("type") ? &c["type"] : nullptr;
        if (!type || !type->is_string())
            where.fail("component " + std::to_string(i) + ": expected an object with a \"type\", got " + describeJson(c));
        const std::string& typeName = type->get_ref<const std::string&>();
        // A copy, so that each waiting component keeps its own place for messages while the loop
        // goes on.
        Where at = where;
        at.key.clear();
        at.component = typeName;
        const ComponentType* t = ComponentRegistry::global().find(typeName);
        if (!t) at.fail("unknown component type");
        at.component = ordinalLabel(typeName, ++seen[t]);
        // Only the address of the JSON object is kept, so the parsed document must stay alive and
        // unchanged until compilePending has run.
        pending_.push_back({index_.addComponent(node, *t), &c, at});
    }
    where.key.clear();
}

void FileCompiler::compilePending() {
    for (Pending& p : pending_) {
        // Each component records onto a tape of its own, which then becomes shared and read-only.
        // Components copied from a template are not in pending_ and keep the fields they came
        // with.
        Tape tape;
        FieldContext ctx{tape, p.where, index_, templates_, prototypes_};
        JsonFieldReader::recordComponent(*p.object, *blueprint_.components[p.component].type, ctx);
        blueprint_.components[p.component].fields = std::make_shared<const Tape>(std::move(tape));
    }
    pending_.clear();
}

}  // namespace engine
