// The scene runtime's contract: hook order, activation, destroy, finding,
// scene loads and timed sequences, driven phase by phase without physics.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;

namespace {

// Drives a scene by hand, one phase at a time, and checks what its components were told and when.
// Recorder components append each hook they receive to this shared journal, and frame() advances
// the clock and runs the phases in their fixed order. Tests typically run a frame to get the start
// hooks out of the way, clear the journal, act, and compare the lines that follow. To act in the
// middle of a tick, they set a Recorder's onTickDo.
std::vector<std::string> journal;

// Writes every hook it receives into the journal as "<name>.<hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string n = "r") : name(std::move(n)) {}
    std::string name;
    std::function<void(Recorder&)> onTickDo;
    int ticks = 0;
    void note(const char* hook) { journal.push_back(name + "." + hook); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onTick(float) override {
        // Counted and noted before the callback runs, so a callback that tests for ticks == 2 acts
        // during the second tick, after its own journal line.
        ++ticks;
        note("tick");
        if (onTickDo) onTickDo(*this);
    }
    void onLateTick(float) override { note("late"); }
    void onDestroy() override { note("destroy"); }
    void onSceneLoaded(const std::string& scene) override { journal.push_back(name + ".loaded:" + scene); }
};

// A component with no hooks of its own: it must not be in any hook list.
class Plain : public Component {};

// Runs one frame. The clock moves first because ticks and timed waits depend on it; starts precede
// ticks so that a component is started before it first ticks; endFrame comes last because it frees
// destroyed entities and carries out a requested scene load.
void frame(Scene& s, float dt = 1.0f / 60) {
    Time& t = s.time();
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    // Only game time is scaled: with timeScale 0 the ticks get a delta of 0 while unscaled time
    // still advances by dt.
    t.deltaTime = dt * t.timeScale;
    s.runStarts();
    s.runTicks(t.deltaTime);
    s.runSequences();
    s.runLateTicks(t.deltaTime);
    s.endFrame();
}

class SceneTest : public ::testing::Test {
protected:
    // The journal is global and outlives each test's scene, so lines left by an earlier test must
    // go.
    void SetUp() override { journal.clear(); }
    Scene scene;
};

TEST_F(SceneTest, AddingToAnActiveEntityRunsCreateAndEnableAtOnceAndStartBeforeTheFirstTick) {
    Entity& e = scene.createEntity("E");
    e.add<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"}));
    frame(scene);
    frame(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.tick", "a.late",
                                                 "a.tick", "a.late"}));
}

TEST_F(SceneTest, HookOrderWithinAFrameIsTicksThenSequencesThenLateTicks) {
    Entity& e = scene.createEntity("E");
    auto& a = e.add<Recorder>("a");
    e.add<Recorder>("b");
    frame(scene);
    journal.clear();
    // The component is passed as a parameter, not captured: parameters are copied into the
    // coroutine, while this temporary lambda and its captures are gone by the time the sequence
    // resumes. Starting it runs to the first wait, so "seq" is first noted in the next frame.
    a.startSequence([](Recorder* r) -> Sequence {
        for (;;) {
            co_await NextFrame{};
            r->note("seq");
        }
    }(&a));
    frame(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.tick", "b.tick", "a.seq", "a.late", "b.late"}));
}

TEST_F(SceneTest, ComponentSpawnedDuringATickStartsAndTicksFromTheNextFrame) {
    Entity& e = scene.createEntity("E");
    auto& a = e.add<Recorder>("a");
    frame(scene);
    a.onTickDo = [&](Recorder&) {
        // The first frame already counted one tick, so the spawn happens in the second, while the
        // tick list is being walked.
        if (a.ticks == 2) scene.createEntity("child").add<Recorder>("b");
    };
    journal.clear();
    frame(scene);
    // Creation and enabling happen inside a's tick, but b gets neither a tick nor a late tick in
    // this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.tick", "b.create", "b.enable", "a.late"}));
    journal.clear();
    frame(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.start", "a.tick", "b.tick", "a.late", "b.late"}));
}

TEST_F(SceneTest, DisabledComponentsAndInactiveEntitiesRunNoHooksAndChildrenFollowTheirParent) {
    Entity& parent = scene.createEntity("P");
    Entity& child = scene.createEntity("C", &parent);
    auto& r = child.add<Recorder>("c");
    frame(scene);
    journal.clear();

    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays set; it is inactive through its parent alone, which is why it
    // returns when the parent does.
    EXPECT_TRUE(child.activeSelf());
    frame(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.disable"}));

    journal.clear();
    parent.setActive(true);
    r.setEnabled(false);
    frame(scene);
    // Both changes take effect at once, before the frame runs, and the frame adds nothing because
    // the component is disabled by then.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.enable", "c.disable"}));

    journal.clear();
    r.setEnabled(true);
    frame(scene);
    // There is no second "c.start": it ran in the first frame, and enabling again does not repeat
    // it.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.enable", "c.tick", "c.late"}));
}

TEST_F(SceneTest, ComponentOnAnInactiveEntityIsCreatedAndStartedWhenTheEntityFirstBecomesActive) {
    Entity& e = scene.createEntity("E");
    e.setActive(false);
    e.add<Recorder>("a");
    frame(scene);
    // Even the create hook is held back while the entity is inactive, not just enable and start.
    EXPECT_TRUE(journal.empty());
    e.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"}));
    frame(scene);
    EXPECT_EQ(journal.at(2), "a.start");
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameButHandlesReadGoneAtOnce) {
    Entity& e = scene.createEntity("E");
    Entity& child = scene.createEntity("C", &e);
    auto& r = e.add<Recorder>("a");
    // The entities are freed at the end of the frame below, so the checks after it go through
    // these handles and not through e, child or r.
    Ref<Entity> handle(&e), childHandle(&child);
    Ref<Recorder> compHandle(&r);
    frame(scene);
    journal.clear();

    // The component destroys its own entity from within its tick, so its memory has to last until
    // the tick has returned.
    r.onTickDo = [&](Recorder&) { scene.destroy(e); };
    frame(scene);
    // destroyed during its tick: no late tick, gone at once, freed at end of frame
    EXPECT_FALSE(handle.alive());
    EXPECT_FALSE(childHandle.alive());
    EXPECT_FALSE(compHandle.alive());
    EXPECT_EQ(compHandle.get(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.tick", "a.disable", "a.destroy"}));
    EXPECT_EQ(scene.liveEntityCount(), 0u);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneTest, DestroyingAChildAndThenItsParentInOneFrameSaysGoodbyeOnce) {
    Entity& p = scene.createEntity("P");
    Entity& c = scene.createEntity("C", &p);
    c.add<Recorder>("c");
    scene.destroy(c);
    scene.destroy(p);
    frame(scene);
    // The child is doomed twice, by itself and through its parent, yet disable and destroy appear
    // once each.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable", "c.disable", "c.destroy"}));
}

TEST_F(SceneTest, FindsOnlyActiveLiveEntitiesByTagNameAndType) {
    static const Tag player("Player");
    Entity& hidden = scene.createEntity("Quimbly");
    hidden.setTag(player);
    hidden.setActive(false);
    hidden.add<Plain>();
    EXPECT_EQ(scene.findWithTag(player), nullptr);
    EXPECT_EQ(scene.find("Quimbly"), nullptr);
    EXPECT_EQ(scene.findObjectOfType<Plain>(), nullptr);

    Entity& shown = scene.createEntity("Quimbly");
    shown.setTag("Player");
    auto& plain = shown.add<Plain>();
    EXPECT_EQ(scene.findWithTag(player), &shown);
    EXPECT_EQ(scene.findWithTag("Player"), &shown);
    EXPECT_EQ(scene.find("Quimbly"), &shown);
    EXPECT_EQ(scene.findObjectOfType<Plain>(), &plain);

    // Order follows creation, not activation: hidden was made before shown, so it takes the front
    // again.
    hidden.setActive(true);  // created first: it comes first again
    EXPECT_EQ(scene.findWithTag(player), &hidden);
    EXPECT_EQ(scene.findAllWithTag("Player").size(), 2u);

    scene.destroy(hidden);
    // No frame has run since the destroy, so the lookup must pass over an entity that is not yet
    // freed.
    EXPECT_EQ(scene.findWithTag(player), &shown);
    EXPECT_EQ(scene.findWithTag("NoSuchTagEver"), nullptr);

    Entity& head = scene.createEntity("Head", &shown);
    // A slash walks from parent to child by name.
    EXPECT_EQ(scene.find("Quimbly/Head"), &head);
    head.setTag("block");
    head.setName("Hat");
    EXPECT_EQ(scene.find("Hat"), &head);
    // Renaming has to drop the old name as well as add the new one.
    EXPECT_EQ(scene.find("Head"), nullptr);
    EXPECT_EQ(scene.findWithTag("block"), &head);
}

TEST_F(SceneTest, ChildTransformsFollowTheParentsPositionRotationAndScale) {
    Entity& p = scene.createEntity("P");
    Entity& c = scene.createEntity("C", &p);
    p.setPosition({10, 5, 0});
    p.setLocalEulerAngles({0, 0, 90});
    p.setLocalScale({2, 2, 1});
    c.setLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is doubled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
    // moved by (10, 5, 0), which gives (10, 7, 0).
    const Vec3 w = c.position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 7, 1e-5);
    EXPECT_EQ(c.lossyScale(), (Vec3{2, 2, 1}));
    c.setPosition({10, 5, 0});
    EXPECT_NEAR(c.localPosition().x, 0, 1e-5);
    EXPECT_NEAR(c.localPosition().y, 0, 1e-5);

    c.setPosition({12, 5, 0});
    c.setParent(nullptr);  // keeps its place in the world
    EXPECT_NEAR(c.position().x, 12, 1e-5);
    EXPECT_NEAR(c.position().y, 5, 1e-5);
    // Without a parent the child must carry the doubled scale itself.
    EXPECT_EQ(c.lossyScale(), (Vec3{2, 2, 1}));
}

// A scene source built from code: each scene is a function that builds it.
class CodeScenes : public SceneSource {
public:
    // The transparent comparison lets a string_view be looked up without building a string. The
    // map sorts by name, so build indices follow the alphabet: "A" is 0 and "B" is 1.
    std::map<std::string, std::function<void(Scene&)>, std::less<>> scenes;
    bool hasScene(std::string_view n) const override { return scenes.find(n) != scenes.end(); }
    int buildIndexOf(std::string_view n) const override {
        int i = 0;
        for (auto& [name, f] : scenes) {
            if (name == n) return i;
            ++i;
        }
        return -1;
    }
    // The name must be one that hasScene accepts, since the result of the search is used as it is.
    void build(Scene& s, std::string_view n) const override { scenes.find(n)->second(s); }
    TemplateRef findTemplate(std::string_view) const override { return {}; }
};

TEST_F(SceneTest, ASceneLoadHappensAtTheEndOfTheFrameAndKeepsOnlySurvivorsWithTheirState) {
    CodeScenes src;
    src.scenes["A"] = [](Scene& s) { s.createEntity("FromA").add<Recorder>("a"); };
    src.scenes["B"] = [](Scene& s) { s.createEntity("FromB").add<Recorder>("b"); };
    scene.setSource(&src);
    // Builds A at once, before the keeper exists, so a's lines come ahead of k's in the journal.
    scene.loadSceneNow("A");
    Entity& keeper = scene.createEntity("Keeper");
    auto& k = keeper.add<Recorder>("k");
    keeper.keepAcrossLoads();
    frame(scene);
    frame(scene);
    EXPECT_EQ(scene.activeSceneName(), "A");
    EXPECT_EQ(scene.activeBuildIndex(), 0);

    journal.clear();
    k.onTickDo = [&](Recorder&) {
        // The request is made in the third tick, yet the late ticks of this frame still run in the
        // old scene.
        if (k.ticks == 3) scene.loadScene("B");
    };
    frame(scene);
    EXPECT_EQ(scene.activeSceneName(), "B");
    EXPECT_EQ(scene.activeBuildIndex(), 1);
    EXPECT_EQ(scene.find("FromA"), nullptr);
    ASSERT_NE(scene.find("FromB"), nullptr);
    EXPECT_EQ(scene.find("Keeper"), &keeper);
    // The count carries on from before the load, so the keeper is the same component and was not
    // rebuilt.
    EXPECT_EQ(k.ticks, 3);
    // The old scene is torn down before the new one is built, and the loaded hooks come after
    // that, to the survivor as well as to the newcomer. b.start is left for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.tick", "k.tick", "a.late", "k.late", "a.disable", "a.destroy",
                                                 "b.create", "b.enable", "k.loaded:B", "b.loaded:B"}));

    journal.clear();
    scene.loadScene("Nowhere");  // an unknown scene leaves everything standing
    frame(scene);
    EXPECT_EQ(scene.activeSceneName(), "B");
    EXPECT_NE(scene.find("FromB"), nullptr);
}

TEST_F(SceneTest, TimedSequencesWaitInGameOrUnscaledSecondsAndEndWithTheirEntity) {
    Entity& e = scene.createEntity("E");
    auto& r = e.add<Recorder>("r");
    std::vector<std::string> seen;
    // The coroutine reaches seen through this lambda object, so the lambda is kept in a variable
    // that outlives the sequences. The two durations are copied into the coroutine.
    auto waiter = [&](float game, float unscaled) -> Sequence {
        seen.push_back("begin");
        co_await WaitSeconds{game};
        seen.push_back("game");
        co_await WaitUnscaledSeconds{unscaled};
        seen.push_back("unscaled");
    };
    const SequenceId id = r.startSequence(waiter(0.05f, 0.05f));
    EXPECT_EQ(seen, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
    EXPECT_TRUE(r.isSequenceRunning(id));

    frame(scene);  // 1/60
    frame(scene);  // 2/60
    EXPECT_EQ(seen.size(), 1u);
    frame(scene);  // 3/60 = 0.05
    EXPECT_EQ(seen.size(), 2u);

    // The unscaled wait began when the game wait ended in frame 3, so it needs frames 4 to 6: two
    // are not enough, and the third brings it to 3/60.
    scene.time().timeScale = 0;  // game time stands still; unscaled time goes on
    frame(scene);
    frame(scene);
    EXPECT_EQ(seen.size(), 2u);
    frame(scene);
    EXPECT_EQ(seen.back(), "unscaled");
    EXPECT_FALSE(r.isSequenceRunning(id));

    scene.time().timeScale = 1;
    const SequenceId second = r.startSequence(waiter(1.0f, 1.0f));
    EXPECT_TRUE(r.isSequenceRunning(second));
    scene.destroy(e);
    // The sequence ends with the destroy itself, before any frame has run.
    EXPECT_FALSE(scene.sequenceRunning(second));
    // 120 frames are two seconds, well past the one-second wait, so a sequence still alive would
    // have written "game".
    for (int i = 0; i < 120; ++i) frame(scene);
    EXPECT_EQ(seen.back(), "begin");  // never resumed after its entity went
}

TEST_F(SceneTest, ComponentsWithoutHooksCostNothingInTheTickList) {
    Entity& e = scene.createEntity("E");
    for (int i = 0; i < 100; ++i) e.add<Plain>();
    EXPECT_EQ(scene.liveComponentCount(), 100u);
    EXPECT_EQ(hookBitsOf<Plain>(), 0u);
    // Recorder also overrides the create, enable, disable, start and destroy hooks, but those add
    // no bits here.
    EXPECT_EQ(hookBitsOf<Recorder>(), kHookTick | kHookLateTick | kHookSceneLoaded);
}

}  // namespace

namespace {

// Ticks only, in the journal.
std::vector<std::string> ticksOf(const std::vector<std::string>& all) {
    std::vector<std::string> out;
    for (const std::string& line : all)
        if (line.ends_with(".tick")) out.push_back(line);
    return out;
}

}  // namespace

// A component off the tick list is not asked; back on it, it ticks in
// creation order, this very frame when its turn is still to come, and the
// frame's loop neither skips nor repeats anyone when the list changes under it.
TEST_F(SceneTest, AComponentOffTheTickListIsSkippedAndComesBackInItsPlace) {
    struct Case {
        const char* what;
        // Holds 'a' or 'd' to take that component off the list before the first frame, or 0 to
        // leave all four on.
        char startsOff;  // the one a case puts back starts off the list
        std::function<void(Recorder& a, Recorder& b, Recorder& c, Recorder& d)> during;  // b's second tick
        std::vector<std::string> second;                                                  // ticks of frame 2
        std::vector<std::string> third;
    };
    // Components tick in the order a, b, c, d, and the change comes during b's turn. Taking c off
    // therefore shows in the same frame, while taking a off shows in the next. Likewise d, put
    // back, still ticks in this frame, but a has missed its turn and is first again in the next.
    const std::vector<Case> cases = {
        {"b takes itself off", 0, [](Recorder&, Recorder& b, Recorder&, Recorder&) { b.setTicking(false); },
         {"a.tick", "b.tick", "c.tick", "d.tick"}, {"a.tick", "c.tick", "d.tick"}},
        {"b takes a, behind it, off", 0, [](Recorder& a, Recorder&, Recorder&, Recorder&) { a.setTicking(false); },
         {"a.tick", "b.tick", "c.tick", "d.tick"}, {"b.tick", "c.tick", "d.tick"}},
        {"b takes c, ahead of it, off", 0, [](Recorder&, Recorder&, Recorder& c, Recorder&) { c.setTicking(false); },
         {"a.tick", "b.tick", "d.tick"}, {"a.tick", "b.tick", "d.tick"}},
        {"b puts d, ahead of it, back", 'd', [](Recorder&, Recorder&, Recorder&, Recorder& d) { d.setTicking(true); },
         {"a.tick", "b.tick", "c.tick", "d.tick"}, {"a.tick", "b.tick", "c.tick", "d.tick"}},
        {"b puts a, behind it, back", 'a', [](Recorder& a, Recorder&, Recorder&, Recorder&) { a.setTicking(true); },
         {"b.tick", "c.tick", "d.tick"}, {"a.tick", "b.tick", "c.tick", "d.tick"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case has its own scene, so tick counts and list changes from one row do not reach
        // the next.
        Scene s;
        Entity& e = s.createEntity("E");
        Recorder& a = e.add<Recorder>("a");
        Recorder& b = e.add<Recorder>("b");
        Recorder& c = e.add<Recorder>("c");
        Recorder& d = e.add<Recorder>("d");
        if (k.startsOff == 'a') a.setTicking(false);
        if (k.startsOff == 'd') d.setTicking(false);
        // Frame 1 gives b its first tick, so the change set up below falls in frame 2.
        frame(s);
        b.onTickDo = [&](Recorder&) {
            if (b.ticks == 2) k.during(a, b, c, d);
        };
        journal.clear();
        frame(s);
        EXPECT_EQ(ticksOf(journal), k.second);
        journal.clear();
        frame(s);
        EXPECT_EQ(ticksOf(journal), k.third);
        EXPECT_TRUE(a.enabled() && b.enabled() && c.enabled() && d.enabled()) << "off the list is not disabled";
    }
}
