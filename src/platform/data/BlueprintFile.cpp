/*
 * Turns a scene and its templates into one string of bytes and back. Writing gathers tapes and
 * blueprints in buffers of their own first, as this is what numbers the component types and
 * template paths; the name tables then go out ahead of all that refers to them by number. Reading
 * follows the same order: names, tapes, blueprints. Both sides play each tape on a scratch
 * component to tie its field steps to their field tables. Whatever does not fit throws Broken,
 * which the two public functions turn into an empty result.
 */
#include "platform/data/BlueprintFile.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "platform/data/DataTemplate.hpp"
#include "platform/data/TemplateLookup.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace engine {
namespace {

// The file's first bytes; a change of layout changes them.
constexpr std::string_view kMagic = "quimbly blueprints 1\n";
// Template numbers count up from 0, which leaves the largest value free as a mark.
constexpr std::uint32_t kTheScene = UINT32_MAX;  // in place of a template's number

struct Broken {};  // thrown while reading: these are not bytes this program wrote

// Plays a recorded tape on a fresh component, as instantiating does, so that
// every field step is met together with the field table it belongs to (a
// component's own, or a nested record's). `entry` gives the entry to read
// the step with. Values land in the scratch component; references are passed
// over.
class FieldWalk final : public FieldReader {
public:
    using Entry = std::function<const FieldEntry*(std::size_t at, const FieldList& table)>;
    // The tape is held by reference and must outlive the walk. The reader changes its steps while
    // walking, but never their number.
    FieldWalk(const Tape& tape, Entry entry) : tape_(tape), entry_(std::move(entry)) {}

    // The outermost fields have no count before them, unlike those of a record, so they run to the
    // end of the tape. Each round takes at least its Field step, so the loop ends.
    void walk(void* self, const FieldList& fields) {
        while (pos_ < tape_.size()) field(self, fields);
    }

    // The type of the field decides which read() is called, so a step of another kind than the
    // field expects throws Broken instead of being misread.
    void read(bool& out) override { out = take(Step::Kind::Bool).flag; }
    void read(int& out) override { out = take(Step::Kind::Int).index; }
    void read(float& out) override { out = take(Step::Kind::Float).v[0]; }
    void read(std::string& out) override { out = take(Step::Kind::String).text; }
    void read(Vec2& out) override {
        const Step& s = take(Step::Kind::Vec2);
        out = {s.v[0], s.v[1]};
    }
    void read(Vec3& out) override {
        const Step& s = take(Step::Kind::Vec3);
        out = {s.v[0], s.v[1], s.v[2]};
    }
    void read(Color& out) override {
        const Step& s = take(Step::Kind::Color);
        out = {s.v[0], s.v[1], s.v[2], s.v[3]};
    }
    // A scratch component has no tree around it to point into. Only the kind of the step is
    // checked, and the target stays as it was.
    void read(Ref<Entity>&) override { passReference(Step::Kind::Entity); }
    void read(TemplateRef&) override { passReference(Step::Kind::Template); }
    void read(Operation&) override { passReference(Step::Kind::Operation); }
    void readComponent(Ref<Component>&, bool (*)(const Component&), const char*) override {
        passReference(Step::Kind::Component);
    }
    void readEnum(int& out, const std::vector<EnumName>&) override { out = take(Step::Kind::Enum).index; }
    // Every element and every field takes one step at least.
    std::size_t listSize() override { return count(take(Step::Kind::List).index); }
    // Elements are read by this same walker, so nested lists and records all move the one pos_
    // along.
    void readElement(std::size_t, const std::function<void(FieldReader&)>& element) override { element(*this); }
    void readRecord(void* record, const FieldList& fields, const char*) override {
        // The step holds the number of fields that follow. Record 2, Field, Int, Field, Float
        // makes two calls of field(), which take the four steps after the Record.
        const std::size_t n = count(take(Step::Kind::Record).index);
        for (std::size_t i = 0; i < n; ++i) field(record, fields);
    }

private:
    void field(void* self, const FieldList& fields) {
        // Kept before take() moves on, because `entry` needs the place of the Field step itself.
        const std::size_t at = pos_;
        take(Step::Kind::Field);
        // The entry comes from the callback and not from the step, since on reading the step holds
        // no pointer until the callback has set it.
        entry_(at, fields)->read(self, *this);
    }
    const Step& take(Step::Kind kind) {
        if (pos_ >= tape_.size() || tape_[pos_].kind != kind) throw Broken{};
        return tape_[pos_++];
    }
    void passReference(Step::Kind kind) {
        if (pos_ >= tape_.size()) throw Broken{};
        const Step::Kind k = tape_[pos_++].kind;
        // Empty is accepted in place of a reference of whichever kind was asked for.
        if (k != kind && k != Step::Kind::Empty) throw Broken{};
    }
    std::size_t count(int n) const {
        // With 10 steps of which 4 are taken, a count of 7 throws, so a damaged count can't make a
        // list grow far beyond what the tape could fill.
        if (n < 0 || static_cast<std::size_t>(n) > tape_.size() - pos_) throw Broken{};
        return static_cast<std::size_t>(n);
    }

    const Tape& tape_;
    Entry entry_;
    std::size_t pos_ = 0;
};

// Plays `tape` on a fresh component of `type`.
void walkTape(const Tape& tape, const ComponentType& type, FieldWalk::Entry entry) {
    // The component lives only for this walk. type.self() gives the pointer that the entries of
    // type.fields read into.
    const std::unique_ptr<Component> scratch = type.make();
    FieldWalk(tape, std::move(entry)).walk(type.self(scratch.get()), type.fields);
}

// ---- writing ---------------------------------------------------------------------------------

class Out {
public:
    template <class T>
    void put(T v) {
        static_assert(std::is_trivially_copyable_v<T>);
        // The bytes go out as they lie in memory, in the byte order of the machine, and In::get()
        // takes them back the same way.
        bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void u8(std::uint8_t v) { put(v); }
    // The casts fix the width in the file at 32 bits, whatever the size of int and size_t; the
    // reader's counts of least bytes rely on it.
    void i32(int v) { put(static_cast<std::int32_t>(v)); }
    void u32(std::size_t v) { put(static_cast<std::uint32_t>(v)); }
    void f32(float v) { put(v); }
    void text(std::string_view s) {
        // The length goes first and there is no terminator, so a text may be empty or hold a zero
        // byte.
        u32(s.size());
        bytes_.append(s);
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Gives each distinct thing a number in the order first met.
template <class T>
class Numbering {
public:
    std::size_t of(const T* thing) {
        // The number offered is the present size of order_, so it is also the thing's index there.
        // Meeting A, B, A gives 0, 1, 0, as emplace() leaves a known thing alone.
        auto [it, added] = numbers_.emplace(thing, order_.size());
        if (added) order_.push_back(thing);
        return it->second;
    }
    const std::vector<const T*>& inOrder() const { return order_; }

private:
    std::map<const T*, std::size_t> numbers_;
    std::vector<const T*> order_;
};

// The component type whose operations hold `op`.
const ComponentType& ownerOf(const OperationEntry* op) {
    for (const ComponentType* t : ComponentRegistry::global().all()) {
        const auto& ops = t->fields.operations;
        // An operation is recognised by its address, so `op` has to point into the table of a
        // registered type; a copy of an entry would not be found and throws.
        if (!ops.empty() && op >= ops.data() && op < ops.data() + ops.size()) return *t;
    }
    throw Broken{};
}

std::size_t placeIn(const FieldEntry* entry, const FieldList& table) {
    const auto& fields = table.fields;
    // The place is the distance from the table's start, so an entry of another table, or a null
    // one, has to be refused before subtracting.
    if (fields.empty() || entry < fields.data() || entry >= fields.data() + fields.size()) throw Broken{};
    return static_cast<std::size_t>(entry - fields.data());
}

// Serves a single write: the numberings and buffers fill up over its calls and are not reset.
class Writer {
public:
    std::string write(const Blueprint& scene, const std::vector<const DataTemplate*>& templates) {
        // The scene has to go first, as the reader accepts kTheScene at the first blueprint and
        // nowhere else.
        blueprint(scene, kTheScene);
        for (const DataTemplate* t : templates) blueprint(t->blueprint(), paths_.of(t));
        // The head is built last because types_, paths_ and tapeCount_ are complete only now: a
        // type or template may be met for the first time deep inside a tape.
        Out out;
        out.bytes() = kMagic;
        out.u32(types_.inOrder().size());
        for (const ComponentType* t : types_.inOrder()) out.text(t->name);
        out.u32(paths_.inOrder().size());
        for (const DataTemplate* t : paths_.inOrder()) out.text(t->path());
        out.u32(tapeCount_);
        out.bytes() += tapes_.bytes();
        // The 1 is the scene, which is not among the templates.
        out.u32(1 + templates.size());
        out.bytes() += blueprints_.bytes();
        return std::move(out.bytes());
    }

private:
    void blueprint(const Blueprint& b, std::size_t number) {
        Out& out = blueprints_;
        out.u32(number);
        out.u32(b.nodes.size());
        for (const NodeDesc& n : b.nodes) {
            out.i32(n.parent);
            out.text(n.name);
            // An untagged node is written as an empty text, which the reader takes as leaving the
            // tag unset.
            out.text(n.tag.empty() ? std::string_view() : std::string_view(n.tag.name()));
            out.u8(n.active ? 1 : 0);
            for (const Vec3& v : {n.position, n.rotation, n.scale}) {
                out.f32(v.x);
                out.f32(v.y);
                out.f32(v.z);
            }
        }
        out.u32(b.components.size());
        for (const ComponentDesc& c : b.components) {
            out.i32(c.node);
            out.u32(types_.of(c.type));
            // tape() writes to tapes_ and not to the buffer being filled here, so it can run in
            // the middle of a component.
            out.u32(tape(*c.fields, *c.type));
            out.i32(c.nodeBase);
            out.i32(c.componentBase);
        }
    }

    // The tape's number, written the first time it is met.
    std::size_t tape(const Tape& tape, const ComponentType& type) {
        // The address of the tape is the key, so components that share one write the same number
        // and share one again when read.
        if (auto it = tapeNumbers_.find(&tape); it != tapeNumbers_.end()) return it->second;
        // The place of a field depends on the table it belongs to, which a flat pass over the
        // steps can't tell inside nested records. The walk finds it beforehand; entries for steps
        // of other kinds stay 0 and are not used.
        std::vector<std::size_t> places(tape.size());
        walkTape(tape, type, [&](std::size_t at, const FieldList& table) {
            places[at] = placeIn(tape[at].field, table);
            return tape[at].field;
        });
        Out& out = tapes_;
        // The type goes with the tape so that the reader can walk it before it has read a
        // component that uses it.
        out.u32(types_.of(&type));
        out.u32(tape.size());
        for (std::size_t i = 0; i < tape.size(); ++i) {
            const Step& s = tape[i];
            out.u8(static_cast<std::uint8_t>(s.kind));
            switch (s.kind) {
                case Step::Kind::Field: out.u32(places[i]); break;
                case Step::Kind::Bool: out.u8(s.flag ? 1 : 0); break;
                case Step::Kind::Int:
                case Step::Kind::Enum:
                case Step::Kind::Entity:
                case Step::Kind::Component:
                case Step::Kind::List:
                case Step::Kind::Record: out.i32(s.index); break;
                // Falling through writes the last part first: a color goes out as v[3], v[2],
                // v[1], v[0]. The reader falls through its cases in the same order, so the two
                // switches must change together.
                case Step::Kind::Color: out.f32(s.v[3]); [[fallthrough]];
                case Step::Kind::Vec3: out.f32(s.v[2]); [[fallthrough]];
                case Step::Kind::Vec2: out.f32(s.v[1]); [[fallthrough]];
                case Step::Kind::Float: out.f32(s.v[0]); break;
                case Step::Kind::String: out.text(s.text); break;
                // This may number a template that is not in `templates`; then its path is written
                // but no blueprint for it.
                case Step::Kind::Template: out.u32(paths_.of(s.tpl)); break;
                case Step::Kind::Operation: {
                    // The pointer becomes two numbers, the owning type and the place in its table.
                    // s.index is separate: it names the component the operation is for.
                    const ComponentType& owner = ownerOf(s.op);
                    out.i32(s.index);
                    out.u32(types_.of(&owner));
                    out.u32(static_cast<std::size_t>(s.op - owner.fields.operations.data()));
                    out.text(s.text);
                    break;
                }
                case Step::Kind::Empty: break;
            }
        }
        tapeNumbers_.emplace(&tape, tapeCount_);
        // Moves on only after the steps are in tapes_, so a tape's number is its position there.
        return tapeCount_++;
    }

    Numbering<ComponentType> types_;
    Numbering<DataTemplate> paths_;
    std::map<const Tape*, std::size_t> tapeNumbers_;
    std::size_t tapeCount_ = 0;
    Out tapes_, blueprints_;
};

// ---- reading ---------------------------------------------------------------------------------

class In {
public:
    // Keeps bare pointers into `bytes`, which must stay alive as long as this object and the views
    // text() returns.
    explicit In(std::string_view bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    template <class T>
    T get() {
        if (static_cast<std::size_t>(end_ - at_) < sizeof(T)) throw Broken{};
        T v;
        // Copied instead of read through a cast pointer, because after a text of odd length the
        // next value need not be aligned.
        std::memcpy(&v, at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    std::uint8_t u8() { return get<std::uint8_t>(); }
    int i32() { return get<std::int32_t>(); }
    std::uint32_t u32() { return get<std::uint32_t>(); }
    float f32() { return get<float>(); }
    std::string_view text() {
        const std::size_t n = u32();
        // Compared with what is left, so that no pointer beyond the end is formed for a large n.
        if (static_cast<std::size_t>(end_ - at_) < n) throw Broken{};
        const std::string_view s(at_, n);
        at_ += n;
        return s;
    }
    // A count of things that take `least` bytes each at least.
    std::size_t count(std::size_t least) {
        const std::size_t n = u32();
        // With 100 bytes left and things of at least 8 bytes, 12 is the highest count that passes.
        // This comes before the callers size their lists, and dividing avoids a product that could
        // overflow.
        if (n > static_cast<std::size_t>(end_ - at_) / least) throw Broken{};
        return n;
    }
    bool startsWith(std::string_view s) {
        // Moves on only when it matches.
        if (static_cast<std::size_t>(end_ - at_) < s.size() || std::string_view(at_, s.size()) != s) return false;
        at_ += s.size();
        return true;
    }
    bool atEnd() const { return at_ == end_; }

private:
    const char* at_;
    const char* end_;
};

template <class T>
const T& pick(const std::vector<T>& list, std::size_t i) {
    // Numbers from the file become elements through here, so one outside its table ends the read.
    if (i >= list.size()) throw Broken{};
    return list[i];
}

// Shared by the components that name this tape. The highest indexes are gathered once, but are
// compared in blueprint(), as the bases differ from one component to the next.
struct ReadTape {
    std::shared_ptr<Tape> tape;
    const ComponentType* type = nullptr;
    // One past the highest entity and component its steps name, from the bases.
    int entitiesNamed = 0, componentsNamed = 0;
};

class Reader {
public:
    Reader(std::string_view bytes, const TemplateLookup& lookup) : in_(bytes), lookup_(lookup) {}

    KeptBlueprints read() {
        if (!in_.startsWith(kMagic)) throw Broken{};
        // 4 is the length of an empty text, the least a name can take. The order of the tables has
        // to be that of Writer::write().
        for (std::size_t i = 0, n = in_.count(4); i < n; ++i) {
            const ComponentType* t = ComponentRegistry::global().find(in_.text());
            if (!t) throw Broken{};
            types_.push_back(t);
        }
        for (std::size_t i = 0, n = in_.count(4); i < n; ++i) {
            const DataTemplate* t = lookup_.find(in_.text());
            if (!t) throw Broken{};
            paths_.push_back(t);
        }
        // A tape takes at least 8 bytes: its type and its number of steps.
        for (std::size_t i = 0, n = in_.count(8); i < n; ++i) tapes_.push_back(tape());
        KeptBlueprints out;
        // 12 bytes at least: the blueprint's number, its node count and its component count.
        const std::size_t blueprints = in_.count(12);
        for (std::size_t i = 0; i < blueprints; ++i) {
            const std::uint32_t number = in_.u32();
            // Throws both when the first blueprint is not the scene and when a later one claims to
            // be.
            if ((i == 0) != (number == kTheScene)) throw Broken{};
            Blueprint b = blueprint();
            if (i == 0) out.scene = std::move(b);
            else out.templates.push_back({pick(paths_, number), std::move(b)});
        }
        // Bytes left over mean the contents were not what the counts said.
        if (!in_.atEnd()) throw Broken{};
        return out;
    }

private:
    ReadTape tape() {
        ReadTape out;
        out.type = pick(types_, in_.u32());
        // Each step takes at least its kind byte.
        out.tape = std::make_shared<Tape>(in_.count(1));
        Tape& tape = *out.tape;
        const auto named = [](int& most, int index) {
            if (index < 0) throw Broken{};
            most = std::max(most, index + 1);
        };
        for (Step& s : tape) {
            const std::uint8_t kind = in_.u8();
            // Checked before the cast, with Record as the highest kind; a kind placed after it in
            // the enum would need this bound moved.
            if (kind > static_cast<std::uint8_t>(Step::Kind::Record)) throw Broken{};
            s.kind = static_cast<Step::Kind>(kind);
            switch (s.kind) {
                case Step::Kind::Field: s.index = static_cast<int>(in_.u32()); break;  // its place, until walked
                case Step::Kind::Bool: s.flag = in_.u8() != 0; break;
                case Step::Kind::Int:
                case Step::Kind::Enum:
                case Step::Kind::List:
                case Step::Kind::Record: s.index = in_.i32(); break;
                case Step::Kind::Entity:
                    s.index = in_.i32();
                    named(out.entitiesNamed, s.index);
                    break;
                case Step::Kind::Component:
                    s.index = in_.i32();
                    named(out.componentsNamed, s.index);
                    break;
                case Step::Kind::Color: s.v[3] = in_.f32(); [[fallthrough]];
                case Step::Kind::Vec3: s.v[2] = in_.f32(); [[fallthrough]];
                case Step::Kind::Vec2: s.v[1] = in_.f32(); [[fallthrough]];
                case Step::Kind::Float: s.v[0] = in_.f32(); break;
                case Step::Kind::String: s.text = in_.text(); break;
                case Step::Kind::Template: s.tpl = pick(paths_, in_.u32()); break;
                case Step::Kind::Operation: {
                    s.index = in_.i32();
                    named(out.componentsNamed, s.index);
                    const ComponentType* owner = pick(types_, in_.u32());
                    // Points into the registered type's own table, where ownerOf() looks when the
                    // blueprint is written again.
                    s.op = &pick(owner->fields.operations, in_.u32());
                    s.text = in_.text();
                    break;
                }
                case Step::Kind::Empty: break;
            }
        }
        // Runs once all steps are in, because list and record counts are measured against the
        // whole tape. It swaps each place for its entry and, by playing the tape, checks that each
        // field is followed by the kinds of step it reads.
        walkTape(tape, *out.type, [&](std::size_t at, const FieldList& table) {
            Step& s = tape[at];
            s.field = &pick(table.fields, static_cast<std::size_t>(s.index));
            s.index = 0;
            return s.field;
        });
        return out;
    }

    Blueprint blueprint() {
        Blueprint b;
        // The least for a node is 49 bytes: parent, two text lengths, the active byte and nine
        // floats. With 100 bytes left, at most 2 nodes pass.
        b.nodes.resize(in_.count(4 + 4 + 4 + 1 + 36));
        for (std::size_t i = 0; i < b.nodes.size(); ++i) {
            NodeDesc& n = b.nodes[i];
            n.parent = in_.i32();
            // Node 3 may have parent -1, 0, 1 or 2. instantiate() looks the parent up among the
            // entities it has already made.
            if (n.parent < -1 || n.parent >= static_cast<int>(i)) throw Broken{};  // parents come first
            n.name = in_.text();
            if (const std::string_view tag = in_.text(); !tag.empty()) n.tag = Tag(tag);
            n.active = in_.u8() != 0;
            for (Vec3* v : {&n.position, &n.rotation, &n.scale}) {
                v->x = in_.f32();
                v->y = in_.f32();
                v->z = in_.f32();
            }
        }
        const int nodes = static_cast<int>(b.nodes.size());
        // Five numbers of 4 bytes each.
        b.components.resize(in_.count(20));
        const int components = static_cast<int>(b.components.size());
        for (ComponentDesc& c : b.components) {
            c.node = in_.i32();
            c.type = pick(types_, in_.u32());
            const ReadTape& t = pick(tapes_, in_.u32());
            // The tape was walked with the field table of its own type, and its field entries mean
            // nothing to a component of another.
            if (t.type != c.type) throw Broken{};
            c.fields = t.tape;
            c.nodeBase = in_.i32();
            c.componentBase = in_.i32();
            // instantiate() indexes with these numbers unchecked. With 10 nodes and a tape naming
            // entities 0 to 2, entitiesNamed is 3: a nodeBase of 7 passes and 8 throws. A base
            // beyond the end leaves a negative rest, which throws even when nothing is named.
            if (c.node < 0 || c.node >= nodes || c.nodeBase < 0 || c.componentBase < 0 ||
                t.entitiesNamed > nodes - c.nodeBase || t.componentsNamed > components - c.componentBase)
                throw Broken{};
        }
        return b;
    }

    In in_;
    const TemplateLookup& lookup_;
    std::vector<const ComponentType*> types_;
    std::vector<const DataTemplate*> paths_;
    std::vector<ReadTape> tapes_;
};

}  // namespace

std::string BlueprintFile::write(const Blueprint& scene, const std::vector<const DataTemplate*>& templates) {
    try {
        return Writer().write(scene, templates);
    } catch (const Broken&) {
        // Can't be mistaken for a result, as written bytes begin with kMagic.
        return {};
    }
}

std::optional<KeptBlueprints> BlueprintFile::read(std::string_view bytes, const TemplateLookup& templates) {
    try {
        return Reader(bytes, templates).read();
    } catch (const Broken&) {
        // Only Broken is caught here; other exceptions, such as running out of memory, pass on to
        // the caller.
        return std::nullopt;
    }
}

}  // namespace engine
