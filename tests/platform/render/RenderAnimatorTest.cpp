// Animator parameters and the tweens scene data hangs on them.
#include <gtest/gtest.h>

#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"

using namespace engine;

namespace {

// Sets parameters on an Animator, advances it frame by frame and reads the overlay it computes for
// an entity, be it scale, offset, rotation or flash. animatorWith() builds a model with a "Shield"
// child and a single rule, and rule() gives that rule a duration of 0.25 s. That is 15 frames of
// this length, and the frame counts in the tests build on it. The last test lets the scene tick
// the animator, because there the choice of clock matters.
constexpr float kFrame = 1.0f / 60;

class RenderAnimator : public ::testing::Test {
protected:
    Animator& animatorWith(AnimatorRule rule) {
        Entity& e = scene.createEntity("Model");
        // Made under the model, so that a rule can reach it by name through its target.
        child = &scene.createEntity("Shield", &e);
        Animator& a = e.add<Animator>();
        a.rules.push_back(std::move(rule));
        return a;
    }
    // Fields not set here keep their defaults and are filled in by the tests that need them.
    // Without a target the tween lands on the animator's own entity.
    static AnimatorRule rule(const char* when, AnimatorRule::Kind kind, AnimatorRule::Tween tween) {
        AnimatorRule r;
        r.when = when;
        r.kind = kind;
        r.tween = tween;
        r.duration = 0.25f;
        return r;
    }
    // The largest scale the overlay reached over `frames` frames.
    static float peakScale(Animator& a, const Entity& target, int frames) {
        // 1 is the scale at rest, so a result of 1 means that nothing grew. The call also moves
        // the animator on, and some tests use it just for that.
        float peak = 1;
        for (int i = 0; i < frames; ++i) {
            a.update(kFrame);
            peak = std::max(peak, a.overlayFor(target).scale);
        }
        return peak;
    }
    Scene scene;
    Entity* child = nullptr;
};

TEST_F(RenderAnimator, ParametersReadBackAndStartAtNothing) {
    // The rule is empty: parameters need no declaration, and unset ones read as false or 0.
    Animator& a = animatorWith({});
    EXPECT_FALSE(a.getBool("isRunning"));
    EXPECT_EQ(a.getInteger("upgrade"), 0);
    EXPECT_FALSE(a.isTriggerSet("hit"));
    a.setBool("isRunning", true);
    a.setInteger("upgrade", 3);
    a.setTrigger("hit");
    EXPECT_TRUE(a.getBool("isRunning"));
    EXPECT_EQ(a.getInteger("upgrade"), 3);
    EXPECT_TRUE(a.isTriggerSet("hit"));
    a.resetTrigger("hit");
    EXPECT_FALSE(a.isTriggerSet("hit"));
}

TEST_F(RenderAnimator, ATriggerPlaysItsPulseOnce) {
    AnimatorRule r = rule("hit", AnimatorRule::Kind::trigger, AnimatorRule::Tween::scalePulse);
    r.amount = 0.2f;
    Animator& a = animatorWith(r);
    const Entity& target = a.entity();
    EXPECT_FLOAT_EQ(peakScale(a, target, 30), 1) << "nothing before the trigger";
    a.setTrigger("hit");
    // The peak is 1 plus the amount, here 1.2. The tolerance covers frames that fall beside the
    // exact top.
    EXPECT_NEAR(peakScale(a, target, 30), 1.2f, 0.01f);
    EXPECT_FALSE(a.isTriggerSet("hit")) << "used up";
    EXPECT_FLOAT_EQ(a.overlayFor(target).scale, 1) << "back at rest";
    EXPECT_FLOAT_EQ(peakScale(a, target, 60), 1) << "it does not play again";
}

// An update uses up a trigger only through a rule that watches it. The one rule here watches
// "hit", so "Death" must survive the update.
TEST_F(RenderAnimator, ATriggerNoRuleWatchesStaysSet) {
    Animator& a = animatorWith(rule("hit", AnimatorRule::Kind::trigger, AnimatorRule::Tween::flash));
    a.setTrigger("Death");
    a.update(kFrame);
    EXPECT_TRUE(a.isTriggerSet("Death"));
}

TEST_F(RenderAnimator, ABoolHoldsItsTweenWhileSet) {
    AnimatorRule r = rule("holding", AnimatorRule::Kind::boolean, AnimatorRule::Tween::offset);
    r.offset = {0, 0.5f};
    r.target = "Shield";
    Animator& a = animatorWith(r);
    a.setBool("holding", true);
    // Two seconds are eight durations, so a full offset here shows a tween that is held, not one
    // passing through.
    for (int i = 0; i < 120; ++i) a.update(kFrame);
    EXPECT_FLOAT_EQ(a.overlayFor(*child).offset.y, 0.5f);
    a.setBool("holding", false);
    // Five frames are a third of the duration: the offset must be on its way back, neither still
    // full nor already gone.
    for (int i = 0; i < 5; ++i) a.update(kFrame);
    const float falling = a.overlayFor(*child).offset.y;
    EXPECT_GT(falling, 0);
    EXPECT_LT(falling, 0.5f);
    for (int i = 0; i < 30; ++i) a.update(kFrame);
    EXPECT_FLOAT_EQ(a.overlayFor(*child).offset.y, 0);
}

TEST_F(RenderAnimator, ABoolPulseRepeatsWhileSet) {
    AnimatorRule r = rule("isRunning", AnimatorRule::Kind::boolean, AnimatorRule::Tween::scalePulse);
    Animator& a = animatorWith(r);
    a.setBool("isRunning", true);
    EXPECT_GT(peakScale(a, a.entity(), 15), 1.1f);
    peakScale(a, a.entity(), 5);  // into the second pulse
    EXPECT_GT(peakScale(a, a.entity(), 15), 1.1f);
    a.setBool("isRunning", false);
    // Clearing the bool need not cut off a pulse in progress. 20 frames outlast the 15 of a whole
    // pulse, so the 30 checked next must be at rest.
    peakScale(a, a.entity(), 20);
    EXPECT_FLOAT_EQ(peakScale(a, a.entity(), 30), 1) << "finished and stopped";
}

TEST_F(RenderAnimator, AnIntegerRuleFollowsItsValue) {
    AnimatorRule r = rule("upgrade", AnimatorRule::Kind::integer, AnimatorRule::Tween::rotation);
    // The rule applies while the value equals 2, so 1 leaves the rotation at 0. The 30 frames
    // after each change are twice the duration, enough for the tween to settle at 90.
    r.equals = 2;
    r.amount = 90;
    Animator& a = animatorWith(r);
    a.setInteger("upgrade", 1);
    for (int i = 0; i < 30; ++i) a.update(kFrame);
    EXPECT_FLOAT_EQ(a.overlayFor(a.entity()).rotation, 0);
    a.setInteger("upgrade", 2);
    for (int i = 0; i < 30; ++i) a.update(kFrame);
    EXPECT_FLOAT_EQ(a.overlayFor(a.entity()).rotation, 90);
}

TEST_F(RenderAnimator, AMissingChildIsReportedOnce) {
    // Created before the first update, so that a warning from whichever frame is collected.
    log::Capture log;
    AnimatorRule r = rule("isRunning", AnimatorRule::Kind::boolean, AnimatorRule::Tween::flash);
    r.target = "NoSuchChild";
    Animator& a = animatorWith(r);
    // A warning on each frame would make three; one shows that the animator remembers having
    // reported it.
    for (int i = 0; i < 3; ++i) a.update(kFrame);
    int warnings = 0;
    for (const auto& line : log.lines()) warnings += line.text.find("NoSuchChild") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(a.overlays().empty());
}

TEST_F(RenderAnimator, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    AnimatorRule r = rule("paused", AnimatorRule::Kind::boolean, AnimatorRule::Tween::color);
    Animator& a = animatorWith(r);
    a.unscaledTime = true;
    a.setBool("paused", true);
    Time& t = scene.time();
    // With the scaled clock at a standstill, only unscaledDeltaTime can carry the tween to its
    // end. The test fills in both deltas itself, as no frame loop runs here.
    t.timeScale = 0;
    for (int i = 0; i < 30; ++i) {
        t.unscaledDeltaTime = kFrame;
        t.deltaTime = 0;
        scene.runStarts();
        scene.runTicks(0);
    }
    EXPECT_FLOAT_EQ(a.overlayFor(a.entity()).flashAmount, 1);
}

}  // namespace
