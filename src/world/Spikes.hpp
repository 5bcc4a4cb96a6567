#pragma once
// Spikes on a block: they push an unshielded character away and knock coins
// of the run out of him. (The death on spikes is the character's own rule,
// keyed on the tag "spikes" of the entity this sits on.)
//
// On the child entity of a spike block that carries the spike sensor.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class Spikes : public engine::Component {
public:
    float pushbackForce = 500;
    int coinsLostMin = 5, coinsLostMax = 10;  // a touch takes coinsLostMin up to coinsLostMax - 1
    float coinForceXLeft = 500, coinFlorceXRight = 500;
    float coinForceYMin = 111, coinForceYMax = 888;
    engine::TemplateRef coin;
    engine::TemplateRef hitEffect;  // the flash where the spikes struck (optional)

    // No more coins than this fly out of one touch, however many are lost.
    static constexpr int kMostCoinsThrown = 50;

    static void fields(engine::Fields<Spikes>& f);

    void LoseCoins(int coinsLostMin, int coinsLostMax, const engine::TemplateRef& coin, float coinForceXLeft,
                   float coinFlorceXRight, float coinForceYMin, float coinForceYMax);
    void SpawnCoins(int coinsToSpawn, const engine::TemplateRef& coin, float coinForceXLeft, float coinFlorceXRight,
                    float coinForceYMin, float coinForceYMax);

    void onOverlapEnter(const engine::Overlap& overlap) override;
    void onOverlapStay(const engine::Overlap& overlap) override;

private:
    // The character's entity when `overlap` is with him unshielded, else nullptr.
    engine::Entity* unshieldedCharacter(const engine::Overlap& overlap) const;
    engine::Vec2 pushAway(engine::Entity& character);
};
