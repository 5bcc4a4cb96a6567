// The single-instance base: the first instance wins, copies remove their own
// entity, Instance finds or makes one, and dontDestroy keeps it across loads.
#include <gtest/gtest.h>

#include "core/Singleton.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "support/TestGame.hpp"

using quimbly::test::TestGame;

namespace {

// The base takes the derived type as its parameter, so this probe has an m_instance of its own,
// separate from other singletons. The value tells one instance from another.
class CoreSingletonProbe : public Korvo::Singleton<CoreSingletonProbe> {
public:
    int value = 0;
    static void fields(engine::Fields<CoreSingletonProbe>& f) {
        // Without this call the base's authored fields, such as dontDestroy, would not be known to
        // the scene loader.
        singletonFields(f);
        f.field("value", &CoreSingletonProbe::value);
    }
};

// Asks for the instance from its own creation hook, which runs before the
// creation hook of a probe placed after it in the scene.
class CoreSingletonEarlyCaller : public engine::Component {
public:
    CoreSingletonProbe* seen = nullptr;
    void onCreate() override { seen = &CoreSingletonProbe::Instance(scene()); }
};

class CoreSingleton : public ::testing::Test {
protected:
    CoreSingleton() {
        // The registry is global while this constructor runs for each test, so a static
        // initialiser makes the registration happen once per process.
        static const bool registered = [] {
            engine::ComponentRegistry::global().add<CoreSingletonProbe>("CoreSingletonProbe");
            engine::ComponentRegistry::global().add<CoreSingletonEarlyCaller>("CoreSingletonEarlyCaller");
            return true;
        }();
        (void)registered;
        // The pointer is static and would otherwise carry over from the previous test's scene.
        CoreSingletonProbe::m_instance.reset();
    }
    static int probes(engine::Scene& scene) { return static_cast<int>(scene.findObjectsOfType<CoreSingletonProbe>().size()); }
    TestGame t;
};

TEST_F(CoreSingleton, InstanceMakesAnEntityNamedAfterTheTypeWhenThereIsNone) {
    t.loadInline(R"({ "entities": [] })");
    CoreSingletonProbe& made = CoreSingletonProbe::Instance(t.scene());
    EXPECT_EQ(made.entity().name(), "CoreSingletonProbe");
    // A second request returns the same object, and the count of 1 shows that it made nothing new.
    EXPECT_EQ(&CoreSingletonProbe::Instance(t.scene()), &made);
    EXPECT_EQ(probes(t.scene()), 1);
}

TEST_F(CoreSingleton, TheFirstInstanceWinsAndACopyRemovesItsOwnEntity) {
    t.loadInline(R"({ "entities": [
        { "name": "A", "components": [ { "type": "CoreSingletonProbe", "value": 1 } ] },
        { "name": "B", "components": [ { "type": "CoreSingletonProbe", "value": 2 } ] } ] })");
    // A stands first in the scene, so its instance is taken first. B is gone without a frame
    // having run.
    EXPECT_EQ(CoreSingletonProbe::Instance(t.scene()).value, 1);
    EXPECT_EQ(t.scene().find("B"), nullptr);
}

TEST_F(CoreSingleton, DontDestroyKeepsTheInstanceAcrossLoadsAndTheReloadedCopyGoes) {
    t.loadInline(R"({ "entities": [
        { "name": "Holder", "children": [
            { "name": "Keeper", "components": [ { "type": "CoreSingletonProbe", "dontDestroy": true, "value": 1 } ] } ] } ] })");
    CoreSingletonProbe* first = &CoreSingletonProbe::Instance(t.scene());
    EXPECT_EQ(first->entity().parent(), nullptr);  // detached so it can outlive its parent
    // The reload brings a second Holder with a Keeper in it. That copy finds the first instance
    // still there and removes itself.
    t.scene().loadScene("Inline");
    t.frames(1);
    EXPECT_EQ(&CoreSingletonProbe::Instance(t.scene()), first);
    EXPECT_EQ(probes(t.scene()), 1);
}

TEST_F(CoreSingleton, AnInstanceTakenBeforeItsOwnCreationHookKeepsItself) {
    // When the caller asks, the probe exists but its own hook has not run. Instance has to find it
    // instead of making another, and the probe's hook must then recognise itself as the instance
    // and not remove itself as a copy.
    t.loadInline(R"({ "entities": [
        { "name": "Caller", "components": [ { "type": "CoreSingletonEarlyCaller" } ] },
        { "name": "Probe", "components": [ { "type": "CoreSingletonProbe", "value": 5 } ] } ] })");
    t.frames(1);
    const auto& caller = t.component<CoreSingletonEarlyCaller>("Caller");
    ASSERT_NE(caller.seen, nullptr);
    EXPECT_EQ(caller.seen->value, 5);
    EXPECT_TRUE(caller.seen->alive());
    EXPECT_EQ(&CoreSingletonProbe::Instance(t.scene()), caller.seen);
    EXPECT_EQ(probes(t.scene()), 1);
}

}  // namespace
