/*
 * Turns a component's JSON object into a flat tape of steps by running the real field setters
 * once. recordFields opens a Field step for a key and gives its value to the setter through a new
 * JsonFieldReader; the setter calls back one of the read methods, which checks the JSON and
 * appends its own step. Lists and records make further readers on the same FieldContext, so nested
 * steps follow their parent's in the order they are read. References become indexes found through
 * the EntityIndex, which must already hold the entities they name.
 */
#include "platform/data/JsonFieldReader.hpp"

#include "platform/data/EntityIndex.hpp"
#include "platform/data/JsonValues.hpp"
#include "platform/data/Prototypes.hpp"
#include "platform/data/RefText.hpp"
#include "platform/data/TemplateLookup.hpp"
#include "platform/data/TypeName.hpp"
#include "platform/data/Where.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace engine {
namespace {

// Used for both faults of a reference: a value that is neither string nor null, and a string that
// does not parse to the wanted form.
constexpr const char* kEntityRef = "an entity reference \"@path\" or null";
constexpr const char* kComponentRef = "a component reference \"@path\" or \"@path:Type\", or null";
constexpr const char* kTemplateRef = "a template reference \"#templates/...\" or null";
constexpr const char* kOperationRef = "an operation \"@path:Type.Operation\" or null";

std::string fieldNames(const FieldList& fields) {
    std::string out;
    for (const FieldEntry& f : fields.fields) out += (out.empty() ? "" : ", ") + f.name;
    return out;
}

bool anyComponent(const Component&) { return true; }

}  // namespace

// The scratch component only gives the setters something to write to and is destroyed on return,
// so whatever is needed later must be on the tape.
void JsonFieldReader::recordComponent(const Json& object, const ComponentType& type, FieldContext& ctx) {
    std::unique_ptr<Component> scratch = type.make();
    recordFields(object, type.fields, type.self(scratch.get()), type.name, "type", ctx);
}

// Returns how many fields it recorded, which readRecord stores in its step. With a null skipKey,
// as for records, a key "type" is looked up like any other.
int JsonFieldReader::recordFields(const Json& object, const FieldList& fields, void* self, const std::string& owner,
                                  const char* skipKey, FieldContext& ctx) {
    int count = 0;
    for (const auto& [key, value] : object.items()) {
        if (skipKey && key == skipKey) continue;
        // Builds the path shown in faults: the first key stands bare, later ones get a dot, and
        // readElement adds the index, giving for example "items[2].x".
        FieldScope scope(ctx.where, ctx.where.field.empty() ? key : "." + key);
        const FieldEntry* entry = fields.find(key);
        if (!entry) {
            const std::string known = fieldNames(fields);
            ctx.where.fail("unknown field (" + owner + (known.empty() ? " has no fields)" : " has: " + known + ")"));
        }
        // Filled in completely before the setter runs, because the setter appends further steps
        // and this reference is not used after that.
        Step& step = ctx.tape.emplace_back();
        step.kind = Step::Kind::Field;
        step.field = entry;
        JsonFieldReader reader(value, ctx);
        entry->read(self, reader);
        ++count;
    }
    return count;
}

// Does not return, which is why callers use their optional right after the check without an else
// branch.
void JsonFieldReader::expected(const std::string& what) const {
    ctx_.where.fail("expected " + what + ", got " + describeJson(value_));
}

Step& JsonFieldReader::push(Step::Kind kind) {
    Step& s = ctx_.tape.emplace_back();
    s.kind = kind;
    return s;
}

// A null is recorded here as an Empty step, so callers must return at once on nullptr and push
// nothing more. The returned pointer looks into the JSON value itself.
const std::string* JsonFieldReader::referenceText(const char* expectation) {
    if (value_.is_null()) {
        push(Step::Kind::Empty);
        return nullptr;
    }
    if (!value_.is_string()) expected(expectation);
    return value_.get_ptr<const std::string*>();
}

// Like the other plain values, it goes both to the setter, which carries on with the real value,
// and to the tape.
void JsonFieldReader::read(bool& out) {
    if (!value_.is_boolean()) expected("true or false");
    out = value_.get<bool>();
    push(Step::Kind::Bool).flag = out;
}

void JsonFieldReader::read(int& out) {
    auto v = intOf(value_);
    if (!v) expected("a whole number");
    out = *v;
    push(Step::Kind::Int).index = out;
}

void JsonFieldReader::read(float& out) {
    auto v = floatOf(value_);
    if (!v) expected("a number");
    out = *v;
    push(Step::Kind::Float).v[0] = out;
}

void JsonFieldReader::read(std::string& out) {
    if (!value_.is_string()) expected("a string");
    out = value_.get<std::string>();
    push(Step::Kind::String).text = out;
}

void JsonFieldReader::read(Vec2& out) {
    auto v = vec2Of(value_);
    if (!v) expected("an array of 2 numbers");
    out = *v;
    Step& s = push(Step::Kind::Vec2);
    s.v[0] = v->x, s.v[1] = v->y;
}

void JsonFieldReader::read(Vec3& out) {
    auto v = vec3Of(value_);
    if (!v) expected("an array of 2 or 3 numbers");
    out = *v;
    Step& s = push(Step::Kind::Vec3);
    s.v[0] = v->x, s.v[1] = v->y, s.v[2] = v->z;
}

void JsonFieldReader::read(Color& out) {
    auto v = colorOf(value_);
    if (!v) expected("a colour \"#rrggbb\", \"#rrggbbaa\" or an array of 3 or 4 numbers from 0 to 1");
    out = *v;
    Step& s = push(Step::Kind::Color);
    s.v[0] = v->r, s.v[1] = v->g, s.v[2] = v->b, s.v[3] = v->a;
}

// The Ref is left untouched, here and in the other reference readers: only the tape receives what
// was found.
void JsonFieldReader::read(Ref<Entity>&) {
    const std::string* text = referenceText(kEntityRef);
    if (!text) return;
    auto ref = parseRefText(*text);
    if (!ref || ref->hasType) expected(kEntityRef);
    const int node = ctx_.entities.findEntity(*ref, *text, ctx_.where);
    push(Step::Kind::Entity).index = node;
}

// Without ":Type" in the text, only `accept` and `typeName` tell findComponent what the field
// wants; a text naming an operation is refused.
void JsonFieldReader::readComponent(Ref<Component>&, bool (*accept)(const Component&), const char* typeName) {
    const std::string* text = referenceText(kComponentRef);
    if (!text) return;
    auto ref = parseRefText(*text);
    if (!ref || ref->hasOperation) expected(kComponentRef);
    const int node = ctx_.entities.findEntity(*ref, *text, ctx_.where);
    const int c = ctx_.entities.findComponent(node, *ref, *text, accept, readableTypeName(typeName), ctx_.prototypes,
                                              ctx_.where);
    push(Step::Kind::Component).index = c;
}

void JsonFieldReader::read(TemplateRef&) {
    const std::string* text = referenceText(kTemplateRef);
    if (!text) return;
    const DataTemplate& t = resolveTemplate(*text, ctx_.templates, ctx_.where);
    // The tape keeps the template's address, so the template must stay in place for as long as the
    // tape is used.
    push(Step::Kind::Template).tpl = &t;
}

void JsonFieldReader::read(Operation&) {
    const std::string* text = referenceText(kOperationRef);
    if (!text) return;
    auto ref = parseRefText(*text);
    if (!ref || !ref->hasOperation) expected(kOperationRef);
    const int node = ctx_.entities.findEntity(*ref, *text, ctx_.where);
    // No particular class is demanded by the field, so anyComponent accepts whatever the reference
    // names. For "@Door:Lever.Pull" the operation "Pull" is then looked up in the fields of the
    // component found, and the step's text becomes "Lever.Pull".
    const int c = ctx_.entities.findComponent(node, *ref, *text, anyComponent, ref->type, ctx_.prototypes, ctx_.where);
    const OperationEntry* op = ctx_.entities.typeOf(c).fields.findOperation(ref->operation);
    if (!op) ctx_.where.fail("reference \"" + *text + "\": " + ref->type + " has no operation \"" + ref->operation + "\"");
    Step& s = push(Step::Kind::Operation);
    s.index = c;
    s.op = op;
    s.text = ref->type + "." + ref->operation;
}

// Names must match exactly, including case, and the step holds the number rather than the name. A
// value that is not a string falls through to the same message as an unknown name.
void JsonFieldReader::readEnum(int& out, const std::vector<EnumName>& names) {
    if (value_.is_string()) {
        for (const EnumName& n : names) {
            if (value_.get_ref<const std::string&>() != n.name) continue;
            out = n.value;
            push(Step::Kind::Enum).index = out;
            return;
        }
    }
    std::string list;
    for (const EnumName& n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
    expected("one of " + list);
}

// Must come before readElement: it proves that the value is a list and gives the bound for the
// indexes, which readElement does not test.
size_t JsonFieldReader::listSize() {
    if (!value_.is_array()) expected("a list");
    push(Step::Kind::List).index = static_cast<int>(value_.size());
    return value_.size();
}

void JsonFieldReader::readElement(size_t index, const std::function<void(FieldReader&)>& element) {
    FieldScope scope(ctx_.where, "[" + std::to_string(index) + "]");
    JsonFieldReader reader(value_[index], ctx_);
    element(reader);
}

void JsonFieldReader::readRecord(void* record, const FieldList& fields, const char* typeName) {
    const std::string owner = readableTypeName(typeName);
    if (!value_.is_object()) expected("an object with the fields of " + owner);
    // The Record step has to precede its fields, but their count is known only afterwards. Its
    // position is kept as a number, which stays valid however the tape grows. For {"x": 1, "y": 2}
    // the count is 2; fields of a nested record count towards that record alone.
    const size_t at = ctx_.tape.size();
    push(Step::Kind::Record);
    const int count = recordFields(value_, fields, record, owner, nullptr, ctx_);
    ctx_.tape[at].index = count;
}

}  // namespace engine
