// The frame as Game runs it: physics steps from the scaled accumulator, then
// starts, ticks, sequences and late ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Game.hpp"
#include "platform/scene/Entity.hpp"

using namespace engine;

namespace {

// What the hooks wrote down, in the order they ran, kept outside the component so that the test
// can read and clear it between frames.
struct Journal {
    std::vector<std::string> lines;
    std::vector<float> stepDeltas;
};

class Hooks : public Component {
public:
    explicit Hooks(Journal& j) : j_(j) {}
    void onStart() override { j_.lines.push_back("start"); }
    void onPhysicsStep(float dt) override {
        j_.lines.push_back("step");
        // Each step stores two values, its argument and the scene's deltaTime, so the test can
        // check that both show the fixed step while physics runs.
        j_.stepDeltas.push_back(dt);
        j_.stepDeltas.push_back(scene().time().deltaTime);
    }
    // A tick with no time passing is written differently, to tell a paused frame from a running
    // one.
    void onTick(float dt) override { j_.lines.push_back(dt == 0 ? "tick(0)" : "tick"); }
    void onLateTick(float) override { j_.lines.push_back("late"); }

private:
    Journal& j_;
};

struct FrameCase {
    const char* name;
    float timeScale;
    std::vector<float> frameTimes;
    uint64_t expectedSteps;
};

class GameFrameSteps : public ::testing::TestWithParam<FrameCase> {};

// All the frame times of a case go through one game, so time left over from one frame counts
// towards the next. With no steps the loop over the deltas has nothing to check, and the step
// count alone decides.
TEST_P(GameFrameSteps, PhysicsStepsFollowTheScaledClampedAccumulator) {
    const FrameCase& c = GetParam();
    Game game(GameSettings{});
    game.time().timeScale = c.timeScale;
    Journal j;
    game.scene().createEntity("E").add<Hooks>(j);
    for (float dt : c.frameTimes) game.frame(dt);
    EXPECT_EQ(game.stats().physicsSteps, c.expectedSteps);
    for (float d : j.stepDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
}

// With a step of 0.02, a frame of 0.05 gives 2 steps and leaves 0.01; another 0.01 completes the
// third. A stall of 10 seconds counts as a third of a second, and 0.333 / 0.02 gives 16 whole
// steps. At time scale 0.2, two frames of 0.04 add up to 0.016, too little for a step, while two
// of 0.1 add 0.02 each and give 2.
INSTANTIATE_TEST_SUITE_P(
    Frames, GameFrameSteps,
    ::testing::Values(FrameCase{"NoStepInAShortFrame", 1, {0.01f}, 0},
                      FrameCase{"OneStepOnceTheAccumulatorHoldsOne", 1, {0.01f, 0.01f}, 1},
                      FrameCase{"SeveralStepsInALongFrame", 1, {0.05f}, 2},
                      FrameCase{"RemainderCarriesOver", 1, {0.05f, 0.01f}, 3},
                      FrameCase{"ALongStallIsClampedToAThirdOfASecond", 1, {10.0f}, 16},
                      FrameCase{"NoStepAtTimeScaleZero", 0, {0.05f, 0.05f, 1.0f}, 0},
                      FrameCase{"SlowMotionStepsLess", 0.2f, {0.04f, 0.04f}, 0},
                      FrameCase{"SlowMotionAddsUp", 0.2f, {0.1f, 0.1f}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameFrame, StartRunsBeforeTheFirstHookOfAnyKindAndStepsComeBeforeTicks) {
    Game game(GameSettings{});
    Journal j;
    game.scene().createEntity("E").add<Hooks>(j);
    // 0.04 holds exactly two steps, so the journal shows start once, ahead of both.
    game.frame(0.04f);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"start", "step", "step", "tick", "late"}));
    // Cleared so that the second frame stands alone: start does not come again, no physics step
    // runs at time scale 0, but tick and late tick still do.
    j.lines.clear();
    game.time().timeScale = 0;
    game.frame(0.04f);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"tick(0)", "late"}));
    // The unscaled time goes on even though the scaled delta was 0.
    EXPECT_FLOAT_EQ(game.time().unscaledDeltaTime, 0.04f);
}

}  // namespace

// A scene reaches the outside only through the services its game hands it:
// the host's where it gave them, the game's own quiet ones otherwise, and
// never another game's.
TEST(GameServices, TheHostsServicesReachTheSceneAndEachGameHasItsOwnOtherwise) {
    HostServices given;
    given.haptics = std::make_unique<Haptics>();
    // The address is taken before the services are moved into the game. Moving a unique_ptr passes
    // on ownership and leaves the object where it is, so the pointer can still be compared and
    // read afterwards.
    Haptics* hostHaptics = given.haptics.get();
    Game hosted(GameSettings{}, std::move(given));
    Game plain(GameSettings{});

    Scene& scene = hosted.scene();
    EXPECT_EQ(&scene.haptics(), hostHaptics);
    // The host gave haptics alone, so from here on the scene must see the services the game made
    // for itself.
    EXPECT_EQ(&scene.audio(), &hosted.audio());
    EXPECT_EQ(&scene.video(), &hosted.video());
    EXPECT_EQ(&scene.purchases(), &hosted.purchases());
    EXPECT_EQ(&scene.analytics(), &hosted.analytics());
    EXPECT_EQ(&scene.browser(), &hosted.browser());
    EXPECT_EQ(&scene.store(), &hosted.store());
    EXPECT_EQ(scene.services().ui, &hosted.ui());

    // Played through the scene, but looked up in the host's object and in the other game, to show
    // where the calls arrive and where they don't.
    scene.haptics().play(HapticKind::Success);
    scene.analytics().track("run_end", {});
    EXPECT_EQ(hostHaptics->played().size(), 1u);
    EXPECT_TRUE(plain.haptics().played().empty()) << "another game's haptics heard it";
    EXPECT_TRUE(plain.analytics().recorded().empty()) << "another game's analytics recorded it";
    EXPECT_FALSE(plain.audio().hasDevice()) << "a game given no sound is silent";
    EXPECT_FALSE(plain.purchases().testStore()) << "a game given no store has an uninitialised one";
}

// The video stand-in runs on real time: it finishes while the game stands still.
TEST(GameServices, TheVideoRunsOnRealTimeAlsoAtTimeScaleZero) {
    Game game(GameSettings{});
    game.time().timeScale = 0;
    game.video().initialize("test");
    // Starts as Failed, so Finished below can only have come from the callback.
    ShowResult result = ShowResult::Failed;
    bool done = false;
    game.video().show("boostPressed", [&](ShowResult r) { result = r, done = true; });
    // The video's length in frames at 60 a second, plus 2 to cover the cut-off fraction and
    // rounding. The limit makes a video that never ends fail the test instead of hanging it.
    const int frames = static_cast<int>(RewardedVideo::kDuration * 60) + 2;
    for (int i = 0; i < frames && !done; ++i) game.frame(1.0f / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(result, ShowResult::Finished);
}
