#pragma once
// A block of the pile. Spawned above the screen, it takes a random size
// (which may depend on how far into the level theme it falls), falls under
// its own gravity scale and freezes into a static body once it has rested or
// touched a resting block. A broken block below wakes it again. The
// character's hits cost it health; at 0 it breaks with sound, shards, rubble,
// a screen shake and the run's tally. A block that touches the lava freezes
// and is removed some seconds later.
//
// The entity carries the tag "block", a Body (dynamic at spawn), a solid
// collider, a sensor collider for the overlap rule and a renderer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class CubesFalling;

namespace engine {
class Body;
class Entity;
}  // namespace engine

class block : public engine::Component {
public:
    // A size range from a height above the theme's start on.
    struct sizeAtHeight {
        float height = 0;
        float minSize = 0;
        float maxSize = 0;
        static void fields(engine::Fields<sizeAtHeight>& f) {
            f.field("height", &sizeAtHeight::height);
            f.field("minSize", &sizeAtHeight::minSize);
            f.field("maxSize", &sizeAtHeight::maxSize);
        }
    };

    engine::Ref<engine::Entity> player;    // tag "Player", looked up at start
    engine::Ref<CubesFalling> cubesFalling;  // the spawner of "LevelManager", if any
    bool landed = false;

    float minSize = 4, maxSize = 10;
    bool enableXVariation = false, enableYVariation = false, enableZVariation = false;
    bool enableSizeVariationOverTime = false;
    std::vector<sizeAtHeight> blockSizeAtHeight;  // in increasing height
    bool spawnBreakImmune = false;  // never removed by the overlap rule
    bool isSafe = false;            // never crushes the character
    bool stayDynamic = false;       // never freezes by resting
    bool isSlippery = false;
    bool canWallJump = true;
    bool isFragile = false;         // broken even while the character stands or falls

    int blockHealth = 1;
    int blockHealthCurrent = 1;
    float blockHitCooldown = 0.1f, blockHitCooldownClock = 0;

    engine::TemplateRef rubbleObj;
    int rubbleSpawnedMin = 0, rubbleSpawnedMax = 0;  // inclusive
    float rubbleForceXMax = 1000;
    float rubbleForceYMin = 111, rubbleForceYMax = 888;
    engine::TemplateRef blockCorpse;
    float screenShakeDuration = 0.1f, screenShakeStrength = 1;

    float sleepTimer = 0.01f, sleepTimerClock = 0.01f;
    float DestroyTimer = 10;
    bool startDestroyTimer = false;  // touched the lava
    float originalGravityScale = 40, variantGravityScale = 40;
    std::string destroy_block = "event:/General SFX/Crate_Break";
    engine::Ref<engine::Entity> cracks;  // its colour shows the damage

    static void fields(engine::Fields<block>& f);

    // One hit by the character; ignored within the cooldown of the last one.
    void BlockHit();
    // Breaks or removes the block; `playerKill` when the character broke it.
    void Die(bool playerKill);
    // Freezes the block and starts its removal.
    void TouchedLava();
    // Wakes the body, makes it dynamic and restarts the rest clock, so the
    // block falls again if nothing holds it.
    void wakeToFall();
    // A block at rest does not tick (see restIfIdle): code that changes its
    // health or destroy timer directly stirs it, so that its next tick acts.
    void stir();

    void onStart() override;
    void onTick(float dt) override;
    void onContactBegin(const engine::Contact& contact) override;
    void onOverlapEnter(const engine::Overlap& overlap) override;
    void onDestroy() override;

private:
    void pickSize();
    void pickGravityScales();
    void followCharacterGravity();
    void settle(float dt);
    void freeze();
    bool simulatedSinceWake();
    bool isUngrownTopTile() const;
    bool isVisible() const;
    void showBreak();
    void creditCharacter();
    void throwRubble();
    void shakeCamera();
    void playHitCones();
    void setCracksOpacity(float alpha);
    // A frozen block with nothing pending leaves the frame's ticks (its own and
    // its DieOnLava's) until a hit, the lava or the spawner stirs it again.
    void restIfIdle();

    engine::Ref<engine::Body> body_;
    // A block made dynamic has not been simulated yet: its speed reads 0
    // until the physics has stepped, which must not count as rest.
    bool awaitingStep_ = true;
    std::uint64_t stepsAtWake_ = 0;
};
