#pragma once
// The holder of the inventory's slots, in the order they are shown, and of
// the five crates that stand for the stocked kinds.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

class InventoryManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::Entity>> InventorySlots;
    engine::Ref<engine::Entity> JetPackPowerUp, GhostPowerUp, MagnetPowerUp, ShieldPowerUp, TntPowerup;

    static void fields(engine::Fields<InventoryManager>& f);

    // Puts `PowerUp` into the first slot when that slot is not marked as
    // storing; later slots are not looked at.
    void Add(engine::Entity& PowerUp);
};
