/*
 * Shows the stock of one powerup kind and spends from it on a tap. Each tick copies the game
 * manager's static counters into the slot, then updates the label and button from the copy that
 * matches the stored crate. UseItem works from those same copies, so a tap acts on the numbers
 * last shown, while the spending itself changes the counter and the profile. The kind is read from
 * the crate's Pickup every time, so replacing StoredItem changes what the slot shows and spends.
 */
#include "pickups/InventorySlot.hpp"

#include <string>
#include <string_view>

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "pickups/Pickup.hpp"
#include "pickups/PlayTally.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiImage.hpp"
#include "player/PlayerController.hpp"
#include "world/WorldTags.hpp"

namespace {

using GM = Korvo::GameManager;

// Spends one from `stock` when the copy read `uses` has one; a copy below 0
// (a damaged profile) puts the stock back to 0 instead, when `resetNegative`.
bool spendOne(engine::Scene& scene, int uses, int& stock, std::string_view key, engine::PreferencesStore& store,
              bool resetNegative) {
    if (uses < 0 && resetNegative) {
        stock = 0;
        store.setInt(key, 0);
        return false;
    }
    if (uses <= 0) return false;
    // The copy only decides whether to spend; the shared counter is what goes down and gets saved.
    // With 3 in stock, both the counter and the profile end at 2, and the slot shows it after its
    // next tick.
    --stock;
    store.setInt(key, stock);
    if (PlayTally* tally = PlayTally::of(scene)) ++tally->itemsSpent;
    return true;
}

}  // namespace

void InventorySlot::fields(engine::Fields<InventorySlot>& f) {
    f.field("StoringItem", &InventorySlot::StoringItem);
    f.field("StoredItem", &InventorySlot::StoredItem);
    f.field("UsesText", &InventorySlot::UsesText);
    f.op("UseItem", &InventorySlot::UseItem);
}

bool InventorySlot::storedKind(PickupType& kind) const {
    const engine::Entity* item = StoredItem.get();
    const Pickup* pickup = item ? item->get<Pickup>() : nullptr;
    if (!pickup) return false;
    // The output is written only on success, so callers must test the result before using the
    // kind.
    kind = pickup->pickupType;
    return true;
}

bool InventorySlot::copiedUses(int& uses) const {
    PickupType kind{};
    if (!storedKind(kind)) return false;
    switch (kind) {
        case PickupType::jetpack: uses = JetUses; return true;
        case PickupType::shield: uses = ShieldUses; return true;
        case PickupType::ghost: uses = GhostUses; return true;
        case PickupType::avalanche: uses = TntUses; return true;
        case PickupType::coinMag: uses = MagnetUses; return true;
        // Coins and level switches end here with uses untouched, which leaves the label and button
        // of such a slot as they were.
        default: return false;
    }
}

void InventorySlot::onTick(float /*dt*/) {
    const Korvo::WorldTags& tags = Korvo::worldTags();
    GameManager = scene().findWithTag(tags.gameManager);
    // The counters are static, so they are read even when no manager entity was found. The alias
    // GM keeps the class apart from the slot's own member named GameManager.
    JetUses = GM::jetPackPowerups;
    ShieldUses = GM::shieldPowerups;
    GhostUses = GM::ghostPowerups;
    TntUses = GM::tntPowerups;
    MagnetUses = GM::magnetPowerups;
    engine::Label* label = UsesText ? UsesText->get<engine::Label>() : nullptr;
    int uses = 0;
    // This has to follow the copying above, or the label would lag one frame behind the stock.
    if (copiedUses(uses)) {
        const std::string shown = std::to_string(uses);
        if (label && label->text != shown) label->text = shown;
        // An empty slot shows greyed; a negative count can still be tapped, to be put right.
        if (auto* button = entity().get<engine::Button>()) button->interactable = uses != 0;
    }
    Player = scene().findWithTag(tags.player);
}

void InventorySlot::StoreItem(engine::Entity& PowerUp) {
    const auto* look = PowerUp.get<engine::SpriteRenderer>();
    auto* image = entity().get<engine::UiImage>();
    // Only the picture changes; a crate without a SpriteRenderer, or a slot without an image,
    // keeps the old icon.
    if (look && image) image->sprite = look->sprite();
}

// The player's operation is called again while the same powerup runs; it
// simply starts over.
void InventorySlot::UseItem() {
    PickupType kind{};
    if (!storedKind(kind)) return;
    engine::PreferencesStore& store = scene().store();
    PlayerController* controller = Player ? Player->get<PlayerController>() : nullptr;
    namespace Keys = Korvo::ProfileKeys;
    switch (kind) {
        case PickupType::jetpack:
            // The start and the spending test the same copy, so at 0 neither happens. A negative
            // copy starts nothing either, but spendOne then resets the stock.
            if (JetUses > 0 && controller) controller->JetpackStart();
            spendOne(scene(), JetUses, GM::jetPackPowerups, Keys::JetPackPowerups, store, true);
            break;
        case PickupType::shield:
            if (ShieldUses > 0 && controller) controller->Shield();
            spendOne(scene(), ShieldUses, GM::shieldPowerups, Keys::ShieldPowerups, store, true);
            break;
        case PickupType::ghost:
            if (GhostUses > 0 && controller) controller->GhostPowerup();
            spendOne(scene(), GhostUses, GM::ghostPowerups, Keys::GhostPowerups, store, true);
            break;
        case PickupType::avalanche:
            // The avalanche is started through the game manager, since it acts on the level and
            // not on the character.
            if (TntUses > 0)
                if (auto* manager = GameManager ? GameManager->get<GM>() : nullptr) manager->Avalanche();
            spendOne(scene(), TntUses, GM::tntPowerups, Keys::TntPowerups, store, true);
            break;
        case PickupType::coinMag:
            if (MagnetUses > 0 && controller) controller->CoinMagPowerup();
            spendOne(scene(), MagnetUses, GM::magnetPowerups, Keys::MagnetPowerups, store, false);
            break;
        default: break;  // coins and level switches are never stocked
    }
}
