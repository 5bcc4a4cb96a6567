/*
 * Spawns, moves and draws short-lived particles. Each tick runs simulate(), which ages the living
 * particles and then, while playing, turns elapsed time into steady and burst emission, both
 * ending in emit() and spawn(). Positions are kept in the entity's space or in the world's, and
 * spawning, bounds and drawing must all follow the same choice. Size and colour over life are
 * worked out from a particle's age when they are needed, not stored.
 */
#include "platform/render/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/ColorMath.hpp"
#include "platform/render/DrawPose.hpp"
#include "platform/render/Keyframes.hpp"
#include "platform/render/Polygon.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Small particles need few sides; this many is round at any size they reach.
constexpr int kMaxParticleSegments = 16;

}  // namespace

void ParticleEffect::fields(Fields<ParticleEffect>& f) {
    rendererFields(f);
    f.field("playOnStart", &ParticleEffect::playOnStart);
    f.field("looping", &ParticleEffect::looping);
    f.field("duration", &ParticleEffect::duration);
    f.field("rateOverTime", &ParticleEffect::rateOverTime);
    f.field("bursts", &ParticleEffect::bursts);
    f.field("maxParticles", &ParticleEffect::maxParticles);
    f.field("lifetime", &ParticleEffect::lifetime);
    f.field("speed", &ParticleEffect::speed);
    f.field("direction", &ParticleEffect::direction);
    f.field("spread", &ParticleEffect::spread);
    f.field("emitterSize", &ParticleEffect::emitterSize);
    f.field("gravity", &ParticleEffect::gravity);
    f.field("drag", &ParticleEffect::drag);
    f.field("startSize", &ParticleEffect::startSize);
    f.field("sizeOverLife", &ParticleEffect::sizeOverLife);
    f.field("colorOverLife", &ParticleEffect::colorOverLife);
    f.field("startColors", &ParticleEffect::startColors);
    f.field("startRotation", &ParticleEffect::startRotation);
    f.field("spin", &ParticleEffect::spin);
    f.field("space", &ParticleEffect::space, {{"local", static_cast<int>(Space::local)}, {"world", static_cast<int>(Space::world)}});
    f.field("particleShape", &ParticleEffect::particleShape,
            {{"circle", static_cast<int>(ParticleShape::circle)}, {"square", static_cast<int>(ParticleShape::square)}});
    f.field("unscaledTime", &ParticleEffect::unscaledTime);
    f.field("seed", &ParticleEffect::seed);
}

void ParticleEffect::onCreate() {
    // A seed of 0 means none was chosen, so the entity's id supplies one.
    random_.reseed(seed != 0 ? static_cast<uint64_t>(seed) : entity().id() * 0x9e3779b97f4a7c15ull + 17);
}

void ParticleEffect::onStart() {
    if (playOnStart) play();
}

// An effect that neither plays nor has particles left has nothing to do
// until it is played or made to emit: it leaves the tick list till then.
void ParticleEffect::onTick(float dt) {
    simulate(unscaledTime ? scene().time().unscaledDeltaTime : dt);
    if (!isAlive()) setTicking(false);
}

void ParticleEffect::play() {
    // Playing again while already playing does not restart the cycle or drop the emission owed.
    if (playing_) return;
    playing_ = true;
    setTicking(true);
    cycleTime_ = 0;
    emitDebt_ = 0;
}

void ParticleEffect::stop(bool clearParticles) {
    // Particles left alive go on moving and fading, since simulate() ages them whether or not the
    // effect plays.
    playing_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleEffect::emit(int count) {
    // Emitting by hand works on a stopped effect too, and its particles need ticks to age. Any
    // beyond maxParticles are dropped, not held for later.
    setTicking(true);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) particles_.push_back(spawn());
}

void ParticleEffect::simulate(float dt) {
    if (dt <= 0) return;
    // Ageing comes before emission, so particles born in this step start at age 0 and are not
    // moved until the next.
    age(dt);
    if (playing_) emitDue(dt);
}

void ParticleEffect::age(float dt) {
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The floor at 0 stops a long step from reversing
    // the motion.
    const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffect::emitDue(float dt) {
    // Fractions carry over between steps: at rate 10 and 0.016 s each step adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += static_cast<double>(std::max(rateOverTime, 0.0f)) * dt;
    // The small addition counts a sum that rounding left just short of a whole number; the max()
    // below then keeps the debt from going negative.
    const int due = static_cast<int>(std::floor(emitDebt_ + 1e-6));
    emitDebt_ = std::max(0.0, emitDebt_ - due);
    emit(due);

    const float from = cycleTime_;
    cycleTime_ += dt;
    const float cycle = std::max(duration, 1e-3f);
    if (cycleTime_ < cycle) return fireBursts(from, cycleTime_);
    // The step crosses the cycle's end, so bursts fire in two windows. With duration 1, a step of
    // 0.1 from 0.95 covers 0.95 to 1, then 0 to 0.05 if looping.
    fireBursts(from, cycle);
    if (!looping) {
        // Only emission ends here; the particles already out live on.
        playing_ = false;
        return;
    }
    cycleTime_ = std::fmod(cycleTime_ - cycle, cycle);
    fireBursts(0, cycleTime_);
}

void ParticleEffect::fireBursts(float from, float to) {
    // The window includes its start but not its end, so a burst on the border of two steps fires
    // once, and one at time 0 fires in the first step.
    for (const Burst& b : bursts)
        if (b.time >= from && b.time < to) emit(b.count);
}

ParticleEffect::Particle ParticleEffect::spawn() {
    Particle p;
    // The position is drawn in the entity's space, centred on its origin, and moved to the world
    // below if needed.
    p.position = {random_.range(-0.5f, 0.5f) * emitterSize.x, random_.range(-0.5f, 0.5f) * emitterSize.y};
    const float angle = (direction + random_.range(-spread, spread)) * kDegToRad;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * random_.range(speed.x, speed.y);
    // The lower limit keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(random_.range(lifetime.x, lifetime.y), 1e-3f);
    p.size = random_.range(startSize.x, startSize.y);
    p.rotation = random_.range(startRotation.x, startRotation.y);
    p.spin = random_.range(spin.x, spin.y);
    if (!startColors.empty())
        p.color = startColors[static_cast<size_t>(random_.range(0, static_cast<int>(startColors.size())))];
    // World particles take the entity's pose once, at birth, so they stay behind when it moves on.
    if (space == Space::world) {
        const DrawPose pose = realPoseOf(entity());
        const Affine2 toWorld = pose.toWorld();
        const float s = p.velocity.length();
        const Vec2 turned = toWorld.applyLinear(p.velocity);
        p.position = toWorld.apply(p.position);
        // The entity's scale may bend the direction but not change the speed: (3, 4) under scale
        // (2, 1) becomes (6, 4), then is cut back to length 5 as about (4.16, 2.77). A zero scale
        // leaves no direction, so it skips the division.
        p.velocity = turned.length() > 0 ? turned * (s / turned.length()) : turned;
        p.rotation += pose.rotation;
    }
    return p;
}

float ParticleEffect::sizeOf(const Particle& p) const { return p.size * sampleKeys(sizeOverLife, p.age / p.lifetime, 1.0f); }

Color ParticleEffect::colorOf(const Particle& p) const {
    return multiply(multiply(color, p.color), sampleKeys(colorOverLife, p.age / p.lifetime, Color{1, 1, 1, 1}));
}

Bounds ParticleEffect::renderedBounds() const {
    const Affine2 toWorld = entityToWorld();
    const float d = depth();
    // With no particles the bounds shrink to a point at the entity's origin.
    if (particles_.empty()) return {{toWorld.apply({}), d}, {}};
    auto boundsOf = [&](const Particle& p) {
        const Vec2 at = space == Space::world ? p.position : toWorld.apply(p.position);
        // World particles already have their size in world units; local ones still need the
        // entity's scale.
        const float r = sizeOf(p) * 0.5f * (space == Space::world ? 1.0f : toWorld.scaleFactor());
        return Bounds{{at, d}, {r, r, 0}};
    };
    Bounds b = boundsOf(particles_.front());
    for (const Particle& p : particles_) b.encapsulate(boundsOf(p));
    return b;
}

void ParticleEffect::draw(const RenderPass& pass) const {
    // Local particles go through the entity's transform on each draw and so follow it; world ones
    // skip it.
    const Affine2& map = space == Space::world ? pass.worldToCanvas : pass.toCanvas;
    const float scale = map.scaleFactor();
    std::vector<Vec2> outline;
    for (const Particle& p : particles_) {
        const Color c = pass.look(colorOf(p));
        const float radius = sizeOf(p) * 0.5f * scale;
        // Skips particles that are fully clear or at most a twentieth of an output pixel in
        // radius.
        if (c.a <= 0 || radius <= 0.05f * pass.list.pixelSize()) continue;
        const Vec2 centre = map.apply(p.position);
        outline.clear();
        if (particleShape == ParticleShape::square) {
            // Turning the corner (radius, radius) by quarter turns gives a square with sides of
            // twice the radius, the particle's full size.
            for (int k = 0; k < 4; ++k) outline.push_back(centre + rotated({radius, radius}, p.rotation + 90.0f * k));
        } else {
            polygon::ellipse(centre, {radius, radius}, std::min(pass.list.segmentsFor(radius), kMaxParticleSegments), outline);
        }
        pass.list.fillConvex(outline, c);
    }
}

}  // namespace engine
