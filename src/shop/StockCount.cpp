/*
 * Reads one of the game manager's static powerup counts every tick and writes it to the label on
 * the same entity, so a change in stock shows without any notification.
 */
#include "shop/StockCount.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/ui/Label.hpp"

using Korvo::GameManager;
using ItemType = AIP_ShopScript::ItemType;

void StockCount::fields(engine::Fields<StockCount>& f) {
    f.field("item", &StockCount::item, AIP_ShopScript::itemTypeNames());
}

bool StockCount::stockOf(ItemType type, int& out) {
    switch (type) {
    case ItemType::JetPowerup: out = GameManager::jetPackPowerups; return true;
    case ItemType::ShieldPowerup: out = GameManager::shieldPowerups; return true;
    case ItemType::GhostPowerup: out = GameManager::ghostPowerups; return true;
    case ItemType::TntPowerup: out = GameManager::tntPowerups; return true;
    case ItemType::MagnetPowerup: out = GameManager::magnetPowerups; return true;
    default: return false;
    }
}

void StockCount::onTick(float) {
    int stock = 0;
    // For an article that has no stock count the label keeps its present text rather than showing
    // 0.
    if (!stockOf(item, stock)) return;
    if (auto* label = entity().get<engine::Label>()) label->text = std::to_string(stock);
}
