#pragma once
// Small components that exist only for the data layer's tests, so that the
// loader can be tried without the game's own components.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Fields.hpp"

namespace datatest {

// The target of component references and operations.
class TestOther : public engine::Component {
public:
    int value = 7;
    int pokes = 0;
    void Poke() { ++pokes; }
    static void fields(engine::Fields<TestOther>& f) {
        f.field("value", &TestOther::value);
        f.op("Poke", &TestOther::Poke);
    }
};

// One field of every kind scene data can write.
class TestThing : public engine::Component {
public:
    enum class Mode { Idle, Run, Fly };
    struct Row {
        engine::TemplateRef obj;
        int weight = 1;
        static void fields(engine::Fields<Row>& f) {
            f.field("obj", &Row::obj);
            f.field("weight", &Row::weight);
        }
    };

    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    std::string label = "default";
    engine::Vec2 size{1, 1};
    engine::Vec3 offset{0, 0, 0};
    engine::Color tint;
    Mode mode = Mode::Idle;
    engine::Ref<engine::Entity> target;
    engine::Ref<TestOther> other;
    engine::TemplateRef spawn;
    engine::Operation onClick;
    std::vector<int> numbers{9};
    std::vector<Row> rows;

    // What the fields held when the first hook ran.
    int countAtCreate = -1;
    engine::Entity* targetAtCreate = nullptr;
    void onCreate() override {
        countAtCreate = count;
        targetAtCreate = target.get();
    }

    static void fields(engine::Fields<TestThing>& f) {
        f.field("flag", &TestThing::flag);
        f.field("count", &TestThing::count);
        f.field("speed", &TestThing::speed);
        f.field("label", &TestThing::label);
        f.field("size", &TestThing::size);
        f.field("offset", &TestThing::offset);
        f.field("tint", &TestThing::tint);
        f.field("mode", &TestThing::mode, {{"idle", 0}, {"run", 1}, {"fly", 2}});
        f.field("target", &TestThing::target);
        f.field("other", &TestThing::other);
        f.field("spawn", &TestThing::spawn);
        f.field("onClick", &TestThing::onClick);
        f.field("numbers", &TestThing::numbers);
        f.field("rows", &TestThing::rows);
    }
};

// A component without fields, for "has no fields" and type mismatches.
class TestBare : public engine::Component {};

}  // namespace datatest
