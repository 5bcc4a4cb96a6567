#pragma once
// A glowing block that burns the character standing on it: he is thrown off
// (a smoke jump, or a push while flying the jetpack) and drops coins of the
// run, which fly out as coins he can catch again. Ice it touches starts to
// melt. The character's ground sensor reports the touches.
//
// On the same entity as the block's `block` component (tag "block").
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class PlayerController;

class LavaBlock : public engine::Component {
public:
    int coinsLostMin = 5, coinsLostMax = 10;  // a burn takes coinsLostMin up to coinsLostMax - 1
    float coinForceXLeft = 500, coinFlorceXRight = 500;
    float coinForceYMin = 500, coinForceYMax = 4000;
    float cooldown = 0.1f, cooldownClock = 0;  // the least time between two burns
    engine::TemplateRef coin;                  // the coin pickup to drop
    engine::TemplateRef burnEffect;            // flames where the character was burnt (optional)
    engine::Ref<PlayerController> player;      // tag "Player", on start

    static void fields(engine::Fields<LavaBlock>& f);

    // The character's ground sensor began touching this block.
    void TriggerLavaBlockEnter();
    // The ground sensor still touches it (every physics step of contact).
    void TriggerLavaBlockStay();
    void LoseCoins();
    void SpawnCoins(int coinsToSpawn);

    void onStart() override;
    void onTick(float dt) override;
    void onContactBegin(const engine::Contact& contact) override;

private:
    bool characterProtected() const;
    void forceOff();
};
