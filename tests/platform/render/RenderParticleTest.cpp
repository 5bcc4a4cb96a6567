// Particle effects: how many particles come out, how long they live, how
// play and stop behave as game code drives them every frame.
#include <gtest/gtest.h>

#include "platform/render/ParticleEffect.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class RenderParticles : public ::testing::Test {
protected:
    ParticleEffect& effect() {
        Entity& e = scene.createEntity("Flame");
        auto& fx = e.add<ParticleEffect>();
        // Particles that live 100 seconds outlast the frames run here, so a count equals the
        // number emitted unless a test sets a shorter lifetime.
        fx.lifetime = {100, 100};
        return fx;
    }
    // Plays the part of the game loop by hand: the clock moves first, then starts run before
    // ticks, so a component added since the last call is started before its first tick.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time& t = scene.time();
            ++t.frameCount;
            t.unscaledDeltaTime = kFrame;
            // Ticks receive the scaled time, so at a time scale of 1 each frame is 1/60 s.
            t.deltaTime = kFrame * t.timeScale;
            scene.runStarts();
            scene.runTicks(t.deltaTime);
            scene.endFrame();
        }
    }
    Scene scene;
};

TEST_F(RenderParticles, EmitsAtTheRateOverTime) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // Expected is rate * frames / 60: 40 * 30 / 60 = 20 and 7.5 * 120 / 60 = 15. The case of a
    // single frame shows that a particle due at the end of a frame already comes out in that
    // frame.
    const Case cases[] = {{10, 60, 10}, {40, 30, 20}, {60, 1, 1}, {0, 120, 0}, {7.5f, 120, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ParticleEffect& fx = effect();
        fx.rateOverTime = c.rate;
        frames(c.frames);
        EXPECT_EQ(fx.particleCount(), c.expected);
        scene.destroy(fx.entity());
        frames(1);
    }
}

TEST_F(RenderParticles, TheRateCanChangeEveryFrame) {
    ParticleEffect& fx = effect();
    fx.setEmissionRate(60);
    frames(30);
    fx.setEmissionRate(0);
    frames(30);
    // The first 30 frames at 60 per second gave 30; the next 30 at rate 0 must neither add nor
    // remove one.
    EXPECT_EQ(fx.particleCount(), 30);
    EXPECT_FLOAT_EQ(fx.emissionRate(), 0);
}

TEST_F(RenderParticles, ParticlesDieAfterTheirLifetime) {
    ParticleEffect& fx = effect();
    fx.rateOverTime = 0;
    fx.lifetime = {0.5f, 0.5f};
    fx.bursts = {{0, 5}, {1, 3}};
    // A cycle longer than the test keeps the burst at 0 from coming round again.
    fx.duration = 2;
    frames(27);  // 0.45 s
    EXPECT_EQ(fx.particleCount(), 5);
    frames(6);  // 0.55 s
    EXPECT_EQ(fx.particleCount(), 0);
    // 63 frames are 1.05 s, so the second burst is 0.05 s old and all 3 of its particles are still
    // alive.
    frames(30);  // past 1 s: the second burst
    EXPECT_EQ(fx.particleCount(), 3);
}

TEST_F(RenderParticles, BurstsRepeatWithEachCycleWhileLooping) {
    ParticleEffect& fx = effect();
    fx.rateOverTime = 0;
    fx.duration = 0.5f;
    fx.bursts = {{0, 4}};
    frames(50);  // 0.83 s: the cycle began twice
    EXPECT_EQ(fx.particleCount(), 8);
    // Set at 0.83 s, before the third cycle would begin at 1.0 s, so the count stays at 4 + 4.
    fx.looping = false;
    frames(60);
    EXPECT_EQ(fx.particleCount(), 8);
    EXPECT_FALSE(fx.isPlaying()) << "a cycle that does not loop ends";
}

TEST_F(RenderParticles, PlayWhilePlayingDoesNotRestartAndStopLetsParticlesLiveOut) {
    ParticleEffect& fx = effect();
    // Set before the first frame, because frames() runs the starts.
    fx.playOnStart = false;
    fx.rateOverTime = 0;
    fx.bursts = {{0, 4}};
    frames(10);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 0);
    for (int i = 0; i < 10; ++i) {
        fx.play();  // what a shake does every frame
        frames(1);
    }
    // Ten calls to play gave one burst of 4; a restart on each call would have given up to 40.
    EXPECT_EQ(fx.particleCount(), 4);
    fx.stop();
    frames(10);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.isAlive());
    EXPECT_EQ(fx.particleCount(), 4);
    // Passing true also removes the living particles, whereas the plain stop above only ended the
    // emission.
    fx.stop(true);
    EXPECT_FALSE(fx.isAlive());
}

TEST_F(RenderParticles, WorldParticlesStayBehindAMovingEmitter) {
    for (auto space : {ParticleEffect::Space::local, ParticleEffect::Space::world}) {
        ParticleEffect& fx = effect();
        fx.space = space;
        fx.speed = {0, 0};
        fx.playOnStart = false;
        fx.entity().setPosition({5, 0, 0});
        // Emitted directly and measured without running a frame, so only the emitter's move can
        // change the position: a world particle stays at 5, a local one follows to 9.
        fx.emit(1);
        fx.entity().setPosition({9, 0, 0});
        const float x = fx.renderedBounds().center.x;
        EXPECT_FLOAT_EQ(x, space == ParticleEffect::Space::world ? 5.0f : 9.0f);
        scene.destroy(fx.entity());
        frames(1);
    }
}

TEST_F(RenderParticles, GravityAndTheCapShapeTheFlight) {
    ParticleEffect& fx = effect();
    fx.playOnStart = false;
    fx.maxParticles = 3;
    fx.speed = {0, 0};
    fx.gravity = {0, -10};
    fx.emit(10);
    EXPECT_EQ(fx.particleCount(), 3);
    frames(60);
    // Falling from rest for 1 s at 10 gives 0.5 * 10 * 1 = 5 units; the limit of 4.5 leaves room
    // for the error of moving in steps.
    EXPECT_LT(fx.particles().front().position.y, -4.5f);
}

TEST_F(RenderParticles, TheSameSeedGivesTheSameParticles) {
    auto first = [&] {
        ParticleEffect& fx = effect();
        fx.seed = 42;
        // Called by hand once the seed is set, so the effect's set-up runs with the new seed in
        // place.
        fx.onCreate();
        fx.emit(1);
        // A copy, because the entity and its particles are destroyed before the lambda returns.
        const ParticleEffect::Particle p = fx.particles().front();
        scene.destroy(fx.entity());
        frames(1);
        return p;
    };
    const auto a = first(), b = first();
    EXPECT_EQ(a.velocity, b.velocity);
    EXPECT_EQ(a.lifetime, b.lifetime);
}

}  // namespace
