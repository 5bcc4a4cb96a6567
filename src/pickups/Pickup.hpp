#pragma once
// A small falling collectable: a coin, a level-switch token or one of the
// powerup crates. It falls under its body's gravity with a drag that grows
// with the square of its speed, is drawn toward the character while the coin
// magnet runs, and is used up the first time the character's body touches it:
// a coin for the run, a powerup on the character, an avalanche, or a new
// level theme. Lava and a fall far below the shaft remove it unused.
//
// The entity carries a dynamic Body, a sensor collider and its look; a
// crate's SpriteRenderer is also the icon the inventory shows for its kind.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class CubesFalling;
class PlayTally;
class PlayerController;

namespace engine {
class Body;
class Entity;
}  // namespace engine

namespace Korvo {
class GameManager;
}

// The kinds of pickup; the inventory names a stored item's kind by these too.
enum class PickupType : int { coin = 0, levelSwitch = 1, jetpack = 2, avalanche = 3, coinMag = 4, shield = 5, ghost = 6 };

class Pickup : public engine::Component {
public:
    PickupType pickupType = PickupType::coin;
    engine::Ref<Korvo::GameManager> gameManager;       // of the entity named "GameManager"
    engine::Ref<PlayerController> playerController;    // of the entity tagged "Player"
    engine::Ref<CubesFalling> cubesFalling;            // of "LevelManager"; none in a scene without a spawner
    engine::Ref<engine::Entity> playerTrans;           // the character's entity
    float origGravity = 0;       // the body's gravity scale as found on start
    bool hasTriggered = false;   // collected; it never is twice
    float startupTime = 0;       // not collectable while above 0
    float quadDragConstantY = 1;
    float magStrength = 2;       // from the magnet upgrade level, on start
    bool beingPulled = false;
    float between = 0;           // how far along the current pull is, 0..1
    float magnetUpgrades = 0;
    engine::TemplateRef collectEffect;  // the sparkle left where it was collected (optional)

    static void fields(engine::Fields<Pickup>& f);
    static std::vector<engine::EnumName> typeNames();

    void onStart() override;
    void onTick(float dt) override;
    void onOverlapEnter(const engine::Overlap& overlap) override;

private:
    void pullTowardCharacter(engine::Body* body, float dt);
    void collect();
    void countIn(PlayTally* tally) const;

    engine::Ref<engine::Body> body_;
};
