#pragma once
// The character's controller, on the entity tagged "Player". It turns the
// player's input into motion of the character's dynamic body and holds every
// piece of the character's state: movement, its own gravity, ground and wall
// contact, the jump latches, the running powerups, death and revival.
//
// The body's own gravity is off: every physics step the controller pulls the
// body itself, into the surface it stands on (so it does not slide down
// tilted blocks) and with separate strengths for running and flying.
//
// The implementation is split by concern: the step driver and movement here,
// touch input in PlayerControllerInput.cpp, contact and jumping in
// PlayerControllerContact.cpp, powerups in PlayerControllerPowerups.cpp, and
// death and revival in PlayerControllerLife.cpp.
#include <string>
#include <vector>

#include "platform/audio/EventInstance.hpp"
#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

namespace engine {
class Animator;
class Body;
class BoxCollider;
class Camera;
class Collider;
class Entity;
class FixedJoint;
class OneWayEffector;
class ParticleEffect;
struct Touch;
}  // namespace engine

class PlayerController : public engine::Component {
public:
    enum class ControlType { tilt = 0, virtualJoystick = 1, stickWithJumpButton = 2, followFinger = 3 };
    enum class MovementType { standard = 0, jetpack = 1 };

    // ---- references ---------------------------------------------------------------
    engine::Ref<engine::Body> rb;                // the own dynamic body; found on start
    engine::Ref<engine::Camera> MainCamera;      // of the entity tagged "MainCamera"; found on start
    engine::Ref<engine::Entity> gameManager;     // the entity tagged "GameManager"; found on start
    engine::Ref<engine::Entity> character;       // the visible model; its rotation shows the facing
    engine::Ref<engine::Animator> char_anim;
    engine::Ref<engine::Animator> shield_anim;
    engine::Ref<engine::Entity> Death_Circle;    // the death and life overlay, with an animator
    engine::Ref<engine::Entity> GameOverMenu;    // carries the continue screen
    engine::Ref<engine::Entity> jetpackModel;    // shown only in jetpack movement
    engine::Ref<engine::ParticleEffect> jetpack_PART;  // the flame, also the smoke of a smoke jump
    engine::Ref<engine::ParticleEffect> em;      // where the flame's emission rate is set (jetpack_PART)
    engine::Ref<engine::Entity> magnet_PART;     // active exactly while the magnet runs
    std::vector<engine::Ref<engine::Entity>> ghost_objects;  // every "ghostMat" entity, found on start
    engine::Ref<engine::Entity> wallSlideBlock;  // the wall block the wall sensor touches
    std::vector<engine::ContactPoint> cPoints;   // the points of the contact last checked

    // ---- movement and input ---------------------------------------------------------
    ControlType controlType = ControlType::tilt;
    MovementType movementType = MovementType::standard;
    float playerSpeed = 10;
    float playerMaxSpeed = 10;
    float DragConstantX = 0.0001f;
    float tiltSensitivity = 4;
    float moveX = 0;
    float moveXPrev = 0;
    float moveXBounded = 0;  // -1, 0 or 1
    engine::Vec2 joystickStartPos;
    engine::Vec2 joystickPrev;
    float joystickDeadZone = 0.025f;          // of the screen width
    float joystickKorvoDownDistance = 0.1f;   // of the screen height
    bool joystickActive = false;
    float followFingerJumpLine = 0.25f;       // of the screen height, from the bottom
    bool jumpInputTrigger = false;
    bool jumpInputHeldTrigger = false;
    bool jumpButtonInputTrigger = false;

    // ---- gravity, contact and jumping ----------------------------------------------
    engine::Vec2 currentGravity;
    float normalGravityScale = 10;
    float fallMultiplier = 2.5f;
    float lowJumpMultiplier = 2;
    float quadDragConstantY = 0.00025f;
    bool grounded = false;
    bool touchingWall = false;
    bool willSlip = false;
    float maxGroundedAngle = 45;
    engine::Vec3 groundNormal{0, 0, 0};
    int jumpHeight = 1250;
    float jumpCooldown = 0.1f;
    float jumpCooldownClock = 0;
    float wallJumpSpeed = 10;
    float wallJumpHeight = 4000;
    float wallSlideSpeedMax = 3;
    bool smokeEnabled = false;
    float smokeCooldown = 0.1f;
    float smokeCooldownClock = 0;
    float korvoDownDuration = 0.5f;
    float korvoDownClock = 0.5f;

    // ---- powerups ---------------------------------------------------------------------
    float jetpackForce = 50;
    float jetpackMaxSpeed = 50;
    float jetpackGravity = 10;
    float jetpackDuration = 5;
    float jetpackDurationClock = 0;
    float jetpackInitialBoost = 4000;
    float jetpackEndHoverDuration = 1;
    bool jetpackHeldDownLast = false;
    float shieldDuration = 15;
    float shieldClock = 0;
    int shieldUses = 0;
    int shieldRemainingUses = 0;
    bool shielded = false;
    float triggeredShieldCooldown = 0.25f;
    float triggeredShieldCooldownClock = 0;
    bool coinMagActive = false;
    float coinMagDuration = 10;
    float coinMagClock = 0;
    int magnetRange = 0;  // from the magnet upgrade; the pickups measure their own pull
    bool ghostActive = false;
    float ghostDuration = 15;
    float ghostClock = 0;
    bool disableBlockBreak = false;

    // ---- life ---------------------------------------------------------------------------
    bool playerIsDead = false;
    bool invinsible = false;     // the protection after a revival is running
    float invinsibleTime = 5;    // protection time left
    bool invincibleCheat = false;
    int deaths = -1;             // deaths in this run minus one
    int ReviveCost = 150;

    // ---- held sounds --------------------------------------------------------------------
    std::string jetpackInitiate_snd = "event:/General SFX/Powerup SFX/Jetpack_Initiate";
    std::string jetpackThrust_snd = "event:/General SFX/Powerup SFX/Jetpack_Thrust";
    std::string jetpackRelease_snd = "event:/General SFX/Powerup SFX/Jetpack_Release";
    std::string shield_snd = "event:/General SFX/Powerup SFX/Shield";
    std::string magnet_snd = "event:/General SFX/Powerup SFX/Magnet";
    std::string ghost_snd = "event:/General SFX/Powerup SFX/Ghost";
    engine::EventInstance jetpackInitiate_sndEv;
    engine::EventInstance jetpackThrust_sndEv;
    engine::EventInstance jetpackRelease_sndEv;
    engine::EventInstance shield_sndEv;
    engine::EventInstance magnet_sndEv;
    engine::EventInstance ghost_sndEv;

    static void fields(engine::Fields<PlayerController>& f);

    // ---- movement -------------------------------------------------------------------------
    void PlayerMove();
    void NormalizeSlope();
    void ObeyGravity();

    // ---- input ----------------------------------------------------------------------------
    float getMoveXJoystick();
    float getMoveXFollowFinger();
    bool JumpInput();
    bool JumpInputHeld();
    bool getKorvoDownInput();
    // The on-screen jump button: a jump request that waits for the next attempt.
    void JumpButtonInput();
    bool IsPointerOverUIObject() const;
    bool IsPointerOverUIObjectHelper(engine::Vec2 pos) const;

    // ---- contact and jumping -----------------------------------------------------------
    void PlayerJump();
    // Thrown up from a lava block: the next ground jump is one and a half times as strong.
    void StartSmokeJump();
    void CheckGroundAngle(const engine::Contact& contact);
    // Whether the character holds on to a wall block now.
    bool holdingWall() const;

    // ---- powerups -------------------------------------------------------------------------
    void JetpackStart();
    void Jetpack();
    void Shield();
    void ShieldEnd(bool blockedHit);
    void GhostPowerup();
    engine::Sequence GhostPowerupEnd();
    void CoinMagPowerup();

    // ---- death and revival --------------------------------------------------------------
    // `deathType` is "Lava", "Spikes" or "Block".
    void Death(const std::string& deathType);
    engine::Sequence Death_Wait();
    void Restore();

    // ---- hooks ----------------------------------------------------------------------------
    void onStart() override;
    // A character held back by the menu and let into the run takes the
    // ladders as they stand then: an upgrade bought meanwhile is in them.
    void onEnable() override;
    void onPhysicsStep(float dt) override;
    void onTick(float dt) override;
    void onContactStay(const engine::Contact& contact) override;
    void onContactEnd(const engine::Contact& contact) override;
    void onOverlapEnter(const engine::Overlap& overlap) override;
    void onOverlapStay(const engine::Overlap& overlap) override;
    void onDestroy() override;

private:
    // Step driver pieces.
    void aliveStep(float dt);
    void alwaysStep(float dt);
    void showSmoke(float dt);
    void updateAnimator();
    void refreshControlScheme();
    void followLevelBlockBreakRule();
    void copyUpgrades();
    void faceMovement();

    // Input pieces.
    float tiltMoveX() const;
    float jumpLine() const;
    bool touchRequestsJump(const engine::Touch& touch);
    bool anyTouchInKorvoBand() const;

    // Contact pieces.
    void korvoDown(const engine::Contact& contact);
    void wallSlide(bool sliding);
    void addWallHold(engine::Entity& wall);
    void removeWallHold();
    void jumpAttempt(bool sliding);
    void shapeAirGravity(bool sliding);
    engine::OneWayEffector* effector() const;

    // Powerup pieces.
    void shieldTimer();
    void magnetTimer(float dt);
    void ghostTimer(float dt);
    void setGhostLook(bool ghost);
    void setJetpackEmission(float rate);
    void endJetpack();
    void thrust(float cap, float blend);
    void releaseThrust();
    void setScreenWrapEnabled(bool on);

    // Life pieces.
    void touchLava();
    void touchSpikes(engine::Entity& spikes, engine::Collider* touched);
    void setOwnCollidersEnabled(bool on);
    void setChildCollidersEnabled(bool on);
    void openContinueScreen();
    void setDeathCircleTrigger(const char* set, const char* reset1, const char* reset2);

    engine::BoxCollider* ownSolidCollider() const;
    engine::Vec2 velocity() const;
    engine::Vec2 worldGravity() const;

    engine::Ref<engine::FixedJoint> wallHold_;
    // Blocks whose korvo-down contact ran in this step: the clock runs once per block.
    std::vector<const engine::Entity*> korvoBlocksThisStep_;
};
