/*
 * Exposes the slots and crates to scene data and fills the first slot on request. Add does nothing
 * when the list is empty or its first entry lacks an InventorySlot.
 */
#include "pickups/InventoryManager.hpp"

#include "pickups/InventorySlot.hpp"
#include "platform/scene/Entity.hpp"

void InventoryManager::fields(engine::Fields<InventoryManager>& f) {
    f.field("InventorySlots", &InventoryManager::InventorySlots);
    f.field("JetPackPowerUp", &InventoryManager::JetPackPowerUp);
    f.field("GhostPowerUp", &InventoryManager::GhostPowerUp);
    f.field("MagnetPowerUp", &InventoryManager::MagnetPowerUp);
    f.field("ShieldPowerUp", &InventoryManager::ShieldPowerUp);
    f.field("TntPowerup", &InventoryManager::TntPowerup);
}

void InventoryManager::Add(engine::Entity& PowerUp) {
    if (InventorySlots.empty()) return;
    engine::Entity* first = InventorySlots.front().get();
    InventorySlot* slot = first ? first->get<InventorySlot>() : nullptr;
    if (!slot || slot->StoringItem) return;
    slot->StoredItem = &PowerUp;
    // StoreItem changes only the icon; the reference set above is what decides the slot's kind.
    slot->StoreItem(PowerUp);
}
