#pragma once
// Field tables: every component class (and every small record it nests)
// declares its data fields once, and loading, defaults and error messages all
// come from that one declaration.
//
//   struct sizeAtHeight {
//       float height = 0, minSize = 0, maxSize = 0;
//       static void fields(engine::Fields<sizeAtHeight>& f) {
//           f.field("height", &sizeAtHeight::height);
//           f.field("minSize", &sizeAtHeight::minSize);
//           f.field("maxSize", &sizeAtHeight::maxSize);
//       }
//   };
//
// A component does the same and may also name operations that buttons and
// other data can call: `f.op("RespawnByCoin", &Korvo_UI_Purgatory::RespawnByCoin)`.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {

class Component;
class Entity;
class Scene;
class FieldReader;

// An immutable entity description that the scene can instantiate.
class Template {
public:
    virtual ~Template() = default;
    virtual const std::string& path() const = 0;
    // Builds the entity tree with every field set; runs no hooks (the scene does).
    virtual Entity& instantiate(Scene& scene, Entity* parent) const = 0;
};

// A reference to a template, empty when not set.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const Template> t) : t_(std::move(t)) {}
    bool empty() const { return !t_; }
    explicit operator bool() const { return static_cast<bool>(t_); }
    const Template* get() const { return t_.get(); }
    const std::string& path() const;
    bool operator==(const TemplateRef& o) const { return t_ == o.t_; }

private:
    std::shared_ptr<const Template> t_;
};

// A parameterless operation of a component, bound from data (button clicks,
// slider changes). Calling it when the target is gone does nothing.
class Operation {
public:
    Operation() = default;
    Operation(Ref<Component> target, std::function<void(Component&)> call, std::string name)
        : target_(std::move(target)), call_(std::move(call)), name_(std::move(name)) {}
    bool bound() const { return static_cast<bool>(call_); }
    const std::string& name() const { return name_; }
    void operator()() const;

private:
    Ref<Component> target_;
    std::function<void(Component&)> call_;
    std::string name_;
};

struct EnumName {
    const char* name;
    int value;
};

struct FieldEntry {
    std::string name;
    std::function<void(void* self, FieldReader&)> read;
};

struct OperationEntry {
    std::string name;
    std::function<void(Component&)> call;
};

// The declared fields and operations of one class.
class FieldList {
public:
    const FieldEntry* find(std::string_view name) const {
        for (auto& f : fields) if (f.name == name) return &f;
        return nullptr;
    }
    const OperationEntry* findOperation(std::string_view name) const {
        for (auto& o : operations) if (o.name == name) return &o;
        return nullptr;
    }
    std::vector<FieldEntry> fields;
    std::vector<OperationEntry> operations;
};

// The data layer implements this over its file format. Each read either sets
// the value or reports an error naming the file, entity, field and what was
// expected (it does not return on error).
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual void read(bool& out) = 0;
    virtual void read(int& out) = 0;
    virtual void read(float& out) = 0;
    virtual void read(std::string& out) = 0;
    virtual void read(Vec2& out) = 0;
    virtual void read(Vec3& out) = 0;
    virtual void read(Color& out) = 0;
    virtual void read(Ref<Entity>& out) = 0;
    virtual void read(TemplateRef& out) = 0;
    virtual void read(Operation& out) = 0;
    // A component reference; `accept` says whether a component has the wanted type.
    virtual void readComponent(Ref<Component>& out, bool (*accept)(const Component&), const char* typeName) = 0;
    virtual void readEnum(int& out, const std::vector<EnumName>& names) = 0;
    // Lists: the number of elements, then each element read through `element`.
    virtual size_t listSize() = 0;
    virtual void readElement(size_t index, const std::function<void(FieldReader&)>& element) = 0;
    virtual void readRecord(void* record, const FieldList& fields, const char* typeName) = 0;
};

template <class T>
class Fields;

template <class R>
const FieldList& fieldListOf() {
    static const FieldList list = [] {
        FieldList l;
        Fields<R> f(l);
        R::fields(f);
        return l;
    }();
    return list;
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type { using Target = T; };

template <class V>
void readValue(FieldReader& r, V& value);

template <class V>
void readValue(FieldReader& r, V& value) {
    if constexpr (IsVector<V>::value) {
        const size_t n = r.listSize();
        value.assign(n, typename V::value_type{});
        for (size_t i = 0; i < n; ++i)
            r.readElement(i, [&](FieldReader& er) { readValue(er, value[i]); });
    } else if constexpr (IsRef<V>::value) {
        using T = typename IsRef<V>::Target;
        if constexpr (std::is_same_v<T, Entity>) {
            r.read(value);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields name entities or components");
            Ref<Component> c;
            r.readComponent(c, [](const Component& x) { return isComponentKind<T>(x); },
                            typeid(T).name());
            value = Ref<T>(static_cast<T*>(c.get()));
        }
    } else if constexpr (requires { V::fields; }) {
        r.readRecord(&value, fieldListOf<V>(), typeid(V).name());
    } else {
        r.read(value);
    }
}

template <class T>
class Fields {
public:
    explicit Fields(FieldList& list) : list_(list) {}

    template <class C, class V>
    void field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        list_.fields.push_back({std::move(name), [member](void* self, FieldReader& r) {
                                    readValue(r, static_cast<T*>(self)->*member);
                                }});
    }

    // An enumeration, written in data by the names given here.
    template <class C, class E>
    void field(std::string name, E C::*member, std::vector<EnumName> names) {
        static_assert(std::is_enum_v<E>);
        list_.fields.push_back({std::move(name), [member, names = std::move(names)](void* self, FieldReader& r) {
                                    int v = static_cast<int>(static_cast<T*>(self)->*member);
                                    r.readEnum(v, names);
                                    static_cast<T*>(self)->*member = static_cast<E>(v);
                                }});
    }

    template <class C>
    void op(std::string name, void (C::*fn)()) {
        list_.operations.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
    }

private:
    FieldList& list_;
};

}  // namespace engine
