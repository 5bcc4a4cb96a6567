/*
 * Walks a tape from front to back with a single cursor, handing each recorded value to the field
 * setter that asks for it. A Field step names the setter; the setter then calls back into the read
 * methods, which consume the steps that follow. Nothing in the tape marks where a field ends, so
 * setters must ask for values in the order they were recorded.
 */
#include "platform/data/TapeReader.hpp"

#include <cassert>

#include "platform/data/DataTemplate.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Entity.hpp"

namespace engine {

const Step& TapeReader::next() {
    assert(pos_ < tape_.size());
    return tape_[pos_++];
}

// The tape was recorded from these very setters, so a kind that does not match
// is a fault in the data layer itself.
const Step& TapeReader::next(Step::Kind kind) {
    const Step& s = next();
    assert(s.kind == kind);
    (void)kind;
    return s;
}

void TapeReader::apply(void* self) {
    // Starting over at the first step lets one reader fill several components in turn.
    pos_ = 0;
    while (pos_ < tape_.size()) {
        const Step& s = next(Step::Kind::Field);
        // The setter must consume exactly its own value steps, as the loop expects the next step
        // to be a Field again.
        s.field->read(self, *this);
    }
}

void TapeReader::read(bool& out) { out = next(Step::Kind::Bool).flag; }
void TapeReader::read(int& out) { out = next(Step::Kind::Int).index; }
void TapeReader::read(float& out) { out = next(Step::Kind::Float).v[0]; }
void TapeReader::read(std::string& out) { out = next(Step::Kind::String).text; }

void TapeReader::read(Vec2& out) {
    const Step& s = next(Step::Kind::Vec2);
    out = {s.v[0], s.v[1]};
}

void TapeReader::read(Vec3& out) {
    const Step& s = next(Step::Kind::Vec3);
    out = {s.v[0], s.v[1], s.v[2]};
}

void TapeReader::read(Color& out) {
    const Step& s = next(Step::Kind::Color);
    out = {s.v[0], s.v[1], s.v[2], s.v[3]};
}

void TapeReader::read(Ref<Entity>& out) {
    // Taken without a kind check because an Empty step is valid here and gives a null reference.
    const Step& s = next();
    out = s.kind == Step::Kind::Entity ? Ref<Entity>(entities_[s.index]) : Ref<Entity>();
}

void TapeReader::read(TemplateRef& out) {
    const Step& s = next();
    // The template must already be owned by a shared_ptr, otherwise shared_from_this throws.
    out = s.kind == Step::Kind::Template ? TemplateRef(s.tpl->shared_from_this()) : TemplateRef();
}

void TapeReader::read(Operation& out) {
    const Step& s = next();
    if (s.kind == Step::Kind::Operation)
        out = Operation(Ref<Component>(components_[s.index]), s.op->call, s.text);
    else
        out = Operation();
}

void TapeReader::readComponent(Ref<Component>& out, bool (*)(const Component&), const char*) {
    const Step& s = next();
    out = s.kind == Step::Kind::Component ? Ref<Component>(components_[s.index]) : Ref<Component>();
}

void TapeReader::readEnum(int& out, const std::vector<EnumName>&) { out = next(Step::Kind::Enum).index; }

size_t TapeReader::listSize() { return static_cast<size_t>(next(Step::Kind::List).index); }

// The index is not needed: elements lie on the tape in order, right after the List step that
// listSize consumed.
void TapeReader::readElement(size_t, const std::function<void(FieldReader&)>& element) { element(*this); }

void TapeReader::readRecord(void* record, const FieldList&, const char*) {
    const int count = next(Step::Kind::Record).index;
    // A record of two fields is Record(2), Field, value, Field, value; nested lists and records
    // consume their own steps inside read.
    for (int i = 0; i < count; ++i) next(Step::Kind::Field).field->read(record, *this);
}

}  // namespace engine
