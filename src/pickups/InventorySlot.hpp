#pragma once
// One slot of the powerup inventory on the HUD: the icon of a crate kind and
// the number of that kind in the player's stock. A tap (the slot's button,
// bound to UseItem in scene data) spends one item and starts its powerup at
// once. The stock itself lives in the game manager's counters and the saved
// profile, so every slot of a kind shows the same number.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

enum class PickupType : int;

class InventorySlot : public engine::Component {
public:
    bool StoringItem = false;                 // marked as holding an item (scene data only)
    engine::Ref<engine::Entity> StoredItem;   // a crate that stands for the slot's kind; its look is the icon
    engine::Ref<engine::Entity> Player;       // tag "Player", refreshed every frame
    engine::Ref<engine::Entity> UsesText;     // its Label shows the stock
    int JetUses = 0, ShieldUses = 0, GhostUses = 0, TntUses = 0, MagnetUses = 0;  // copies of the stock
    engine::Ref<engine::Entity> GameManager;  // tag "GameManager", refreshed every frame

    static void fields(engine::Fields<InventorySlot>& f);

    // Shows the sprite of `PowerUp`'s SpriteRenderer on the slot's image.
    void StoreItem(engine::Entity& PowerUp);
    // Spends one item of the slot's kind, if the stock has one.
    void UseItem();

    // The kind the slot stands for; false when StoredItem is missing or no pickup.
    bool storedKind(PickupType& kind) const;
    // The stock count of the slot's kind as last copied; false for kinds without stock.
    bool copiedUses(int& uses) const;

    void onTick(float dt) override;
};
