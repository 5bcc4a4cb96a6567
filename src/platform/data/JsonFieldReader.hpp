#pragma once
// Reads one JSON value for a component's field setter: checks it against the
// type the setter asks for, resolves references, and records the result on a
// tape. Loading runs every setter once through this reader (on a scratch
// component), so every fault is found before the first frame.
#include "platform/data/Json.hpp"
#include "platform/data/Tape.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

class EntityIndex;
class Prototypes;
class TemplateLookup;
struct ComponentType;
struct Where;

struct FieldContext {
    Tape& tape;
    Where& where;
    const EntityIndex& entities;
    const TemplateLookup& templates;
    Prototypes& prototypes;
};

class JsonFieldReader final : public FieldReader {
public:
    JsonFieldReader(const Json& value, FieldContext& ctx) : value_(value), ctx_(ctx) {}

    // Records every key of a component's object but "type" as a field of `type`.
    static void recordComponent(const Json& object, const ComponentType& type, FieldContext& ctx);

    void read(bool& out) override;
    void read(int& out) override;
    void read(float& out) override;
    void read(std::string& out) override;
    void read(Vec2& out) override;
    void read(Vec3& out) override;
    void read(Color& out) override;
    void read(Ref<Entity>& out) override;
    void read(TemplateRef& out) override;
    void read(Operation& out) override;
    void readComponent(Ref<Component>& out, bool (*accept)(const Component&), const char* typeName) override;
    void readEnum(int& out, const std::vector<EnumName>& names) override;
    size_t listSize() override;
    void readElement(size_t index, const std::function<void(FieldReader&)>& element) override;
    void readRecord(void* record, const FieldList& fields, const char* typeName) override;

private:
    // Records each field of `object` found in `fields`; `owner` names the class.
    static int recordFields(const Json& object, const FieldList& fields, void* self, const std::string& owner,
                            const char* skipKey, FieldContext& ctx);
    [[noreturn]] void expected(const std::string& what) const;
    Step& push(Step::Kind kind);
    // The reference string, or nothing for null (the reference stays empty).
    const std::string* referenceText(const char* expectation);

    const Json& value_;
    FieldContext& ctx_;
};

}  // namespace engine
