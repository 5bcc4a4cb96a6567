#pragma once
// Replays a component's recorded field reads onto a fresh component.
#include <span>

#include "platform/data/Tape.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

class TapeReader final : public FieldReader {
public:
    // `entities` and `components` start at the bases the tape's indexes count from.
    TapeReader(const Tape& tape, std::span<Entity* const> entities, std::span<Component* const> components)
        : tape_(tape), entities_(entities), components_(components) {}

    // Sets every recorded field of `self` (the component as its own class).
    void apply(void* self);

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
    const Step& next();
    const Step& next(Step::Kind kind);

    const Tape& tape_;
    std::span<Entity* const> entities_;
    std::span<Component* const> components_;
    size_t pos_ = 0;
};

}  // namespace engine
