#pragma once
// A particle effect: jetpack flame, smoke, shards, confetti. Particles are
// simulated in the per-frame tick, in game time (or unscaled time), and drawn
// as small circles or squares.
//
// Scene data (besides the renderer's, see Renderer.hpp; `color` tints all):
//   playOnStart    starts emitting when the component starts (true)
//   looping        the emission cycle repeats; otherwise it ends after `duration` (true)
//   duration       length of one emission cycle, seconds (5)
//   rateOverTime   particles per second (10); game code sets it with setEmissionRate
//   bursts         [{ "time": seconds into the cycle, "count": n }] ([])
//   maxParticles   no more live at once (1000)
//   lifetime       [min, max] seconds ([1, 1])
//   speed          [min, max] start speed, units per second ([1, 2])
//   direction      degrees in the entity's space, 90 is up (90)
//   spread         half-angle of the cone around it, degrees (30)
//   emitterSize    particles start anywhere in this box around the entity ([0, 0])
//   gravity        acceleration, units per second squared, in the simulation space ([0, 0])
//   drag           velocity lost per second, as a fraction (0)
//   startSize      [min, max] diameter ([0.1, 0.1])
//   sizeOverLife   factors from birth to death, evenly spaced ([]: 1)
//   colorOverLife  colours from birth to death, evenly spaced ([]: white)
//   startColors    each particle takes one at random ([]: white)
//   startRotation, spin   [min, max] degrees and degrees per second ([0, 0])
//   space          "local": particles move with the entity; "world": they stay behind ("local")
//   particleShape  "circle" or "square" ("circle")
//   unscaledTime   runs in real time, also while the game is paused (false)
//   seed           fixes the random draws (0: from the entity)
#include <vector>

#include "platform/render/Renderer.hpp"
#include "platform/services/Random.hpp"

namespace engine {

class ParticleEffect : public Renderer {
public:
    enum class Space { local, world };
    enum class ParticleShape { circle, square };

    struct Burst {
        float time = 0;
        int count = 10;
        static void fields(Fields<Burst>& f) {
            f.field("time", &Burst::time);
            f.field("count", &Burst::count);
        }
    };

    struct Particle {
        Vec2 position;  // in the simulation space
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        float rotation = 0;
        float spin = 0;
        Color color{1, 1, 1, 1};
    };

    bool playOnStart = true;
    bool looping = true;
    float duration = 5;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    Vec2 lifetime{1, 1};
    Vec2 speed{1, 2};
    float direction = 90;
    float spread = 30;
    Vec2 emitterSize{0, 0};
    Vec2 gravity{0, 0};
    float drag = 0;
    Vec2 startSize{0.1f, 0.1f};
    std::vector<float> sizeOverLife;
    std::vector<Color> colorOverLife;
    std::vector<Color> startColors;
    Vec2 startRotation{0, 0};
    Vec2 spin{0, 0};
    Space space = Space::local;
    ParticleShape particleShape = ParticleShape::circle;
    bool unscaledTime = false;
    int seed = 0;

    static void fields(Fields<ParticleEffect>& f);

    // Starts emitting; does nothing while already playing.
    void play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }

    float emissionRate() const { return rateOverTime; }
    void setEmissionRate(float perSecond) { rateOverTime = perSecond; }
    // Emits `count` particles now, playing or not.
    void emit(int count);

    // Advances the effect; the per-frame tick calls it.
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void onCreate() override;
    void onStart() override;
    void onTick(float dt) override;

    Bounds renderedBounds() const override;
    void draw(const RenderPass& pass) const override;

private:
    void age(float dt);
    void emitDue(float dt);
    void fireBursts(float from, float to);
    Particle spawn();
    // A particle's look at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    std::vector<Particle> particles_;
    Random random_{1};
    bool playing_ = false;
    float cycleTime_ = 0;
    double emitDebt_ = 0;
};

}  // namespace engine
