// The harness end to end: an inline scene with a template, spawned from a
// component's field, fed by scripted input, with its log lines recorded.
#include <gtest/gtest.h>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/services/Log.hpp"
#include "support/TestGame.hpp"

using namespace engine;

namespace {

// Both components below write here, so a test can check the order of calls across objects. It
// outlives the game, so a test clears it before use.
std::vector<std::string> events;

class HarnessMarker : public Component {
public:
    void onCreate() override { events.push_back("create " + entity().name()); }
    void onEnable() override { events.push_back("enable " + entity().name()); }
};

class HarnessSpawner : public Component {
public:
    TemplateRef prefab;
    Vec3 where;
    int spawned = 0;
    // Binds the JSON keys to the members. The counter is left out: it starts at 0 and changes in
    // onTick.
    static void fields(Fields<HarnessSpawner>& f) {
        f.field("prefab", &HarnessSpawner::prefab);
        f.field("where", &HarnessSpawner::where);
    }
    void onTick(float) override {
        if (!scene().input().buttonDown("Jump")) return;
        // The entries before and after the call bracket it: whatever the new entity's callbacks
        // write between them ran inside spawn().
        events.push_back("spawn");
        Entity* e = scene().spawn(prefab, where);
        events.push_back("spawned");
        ++spawned;
        log::info("spawned {} at {:.1f}", e->name(), e->position().y);
    }
};

struct Registered {
    Registered() {
        ComponentRegistry::global().add<HarnessMarker>("HarnessMarker");
        ComponentRegistry::global().add<HarnessSpawner>("HarnessSpawner");
    }
};

TEST(TestGame, InlineSceneSpawnsItsTemplateOnScriptedInputWithCreateAndEnableAtOnce) {
    // The registry is global, so a function-local static adds the two types once per process, even
    // when the test is repeated. It has to come before loadInline, whose scene names them.
    static Registered once;
    events.clear();
    quimbly::test::TestGame t;
    t.loadInline(R"({ "entities": [
                        { "name": "Dropper", "components": [
                            { "type": "HarnessSpawner", "prefab": "#templates/pebble", "where": [0, 16, 0] } ] } ] })",
                 {{"templates/pebble", R"({ "name": "Pebble", "components": [ { "type": "HarnessMarker" } ] })"}});
    // The button is down from frame 3 until frame 5, yet one spawn is expected: buttonDown has to
    // answer for the press, not for the hold.
    t.input().at(3).pressButton("Jump");
    t.input().at(5).releaseButton("Jump");
    t.frames(10);
    EXPECT_EQ(t.component<HarnessSpawner>("Dropper").spawned, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"spawn", "create Pebble", "enable Pebble", "spawned"}));
    EXPECT_NEAR(t.entity("Pebble").position().y, 16, 1e-6);
    EXPECT_TRUE(t.log().contains(log::Level::Info, "spawned Pebble at 16.0"));
}

// The error has to come out of loadInline itself, as no frame is run here.
TEST(TestGame, BadInlineDataThrowsTheSameErrorTheProgramPrints) {
    quimbly::test::TestGame t;
    EXPECT_THROW(t.loadInline(R"({ "entities": [ { "name": "X", "components": [ { "type": "NoSuchThing" } ] } ] })"),
                 engine::DataError);
}

}  // namespace
