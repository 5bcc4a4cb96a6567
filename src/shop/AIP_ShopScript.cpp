/*
 * Runs one shop button from its itemType. Money articles go by product id to IAP_Manager, which
 * grants them later when the store delivers; boosts are added and paid for in gems at once inside
 * Buy(). On start the label's text is saved and a sequence waits for the store before adding the
 * price, while each tick keeps money buttons in step with the store's state.
 */
#include "shop/AIP_ShopScript.hpp"

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "shop/IAP_Manager.hpp"
#include "shop/PurchaseNotice.hpp"
#include "ui/Korvo_UI_Manager.hpp"

using Korvo::GameManager;

namespace {
const char* const kBoostSound = "event:/General SFX/Purchase";
}

// These names tie scene data to the enum, so each number must equal its ItemType value.
std::vector<engine::EnumName> AIP_ShopScript::itemTypeNames() {
    return {{"Gem5", 0},          {"Gem30", 1},         {"Gem70", 2},        {"Gem150", 3},
            {"Gem400", 4},        {"JetPowerup", 5},    {"ShieldPowerup", 6}, {"GhostPowerup", 7},
            {"TntPowerup", 8},    {"MagnetPowerup", 9}, {"starterbundle", 10}};
}

void AIP_ShopScript::fields(engine::Fields<AIP_ShopScript>& f) {
    f.field("itemType", &AIP_ShopScript::itemType, itemTypeNames());
    f.field("priceText", &AIP_ShopScript::priceText);
    f.field("notice", &AIP_ShopScript::notice);
    f.op("Buy", &AIP_ShopScript::Buy);
}

bool AIP_ShopScript::paidWithMoney(ItemType type) {
    switch (type) {
    case ItemType::Gem5:
    case ItemType::Gem30:
    case ItemType::Gem70:
    case ItemType::Gem150:
    case ItemType::Gem400:
    case ItemType::starterbundle: return true;
    default: return false;
    }
}

// IAP_Manager builds the store catalogue from its own id fields; a string here that differs from
// them finds no product, so the purchase fails and the price stays empty.
std::string AIP_ShopScript::productId(ItemType type) {
    switch (type) {
    case ItemType::Gem5: return "gem_5";
    case ItemType::Gem30: return "gem_30";
    case ItemType::Gem70: return "gem_70";
    case ItemType::Gem150: return "gem_150";
    case ItemType::Gem400: return "gem_400";
    case ItemType::starterbundle: return "starterbundle";
    default: return {};
    }
}

std::string AIP_ShopScript::priceSuffix(ItemType type) {
    switch (type) {
    case ItemType::JetPowerup:
    case ItemType::ShieldPowerup:
    case ItemType::GhostPowerup:
    case ItemType::TntPowerup: return "1 Gem";
    case ItemType::MagnetPowerup: return "1  Gem";
    default: break;
    }
    if (!paidWithMoney(type)) return {};
    return IAP_Manager::GetPublicPriceFromStore(productId(type));
}

void AIP_ShopScript::onStart() {
    // Saved before the price sequence starts, because that sequence overwrites the label.
    defaultText = priceText ? priceText->text : std::string();
    startSequence(LoadPriceRoutine());
    engine::Entity* holder = scene().find("GameManager");
    gameManager = holder ? holder->get<GameManager>() : nullptr;
}

// The price waits for the store, however long that takes: with no store the
// label keeps the text it was authored with.
engine::Sequence AIP_ShopScript::LoadPriceRoutine() {
    while (!IAP_Manager::IsInitialized()) co_await engine::NextFrame{};
    // Built from the saved text rather than the current label: an authored "Jet" becomes "Jet 1
    // Gem". Boosts wait for the store here as well, though they can be bought without it.
    if (priceText) priceText->text = defaultText + " " + priceSuffix(itemType);
}

// A money article is greyed and deaf while there is no store to sell it.
void AIP_ShopScript::onTick(float) {
    if (!paidWithMoney(itemType)) return;
    if (auto* button = entity().get<engine::Button>()) button->interactable = IAP_Manager::IsInitialized();
}

void AIP_ShopScript::Buy() {
    if (paidWithMoney(itemType)) {
        IAP_Manager::Instance(scene()).BuyProductID(productId(itemType));
        return;
    }
    // Only the choice of boost differs by type, so the gem check and the payment are shared below.
    // An unlisted type returns before anything is added or charged.
    void (*add)() = nullptr;
    switch (itemType) {
    case ItemType::JetPowerup: add = &GameManager::AddJetPowerup; break;
    case ItemType::ShieldPowerup: add = &GameManager::AddShieldPowerup; break;
    case ItemType::GhostPowerup: add = &GameManager::AddGhostPowerup; break;
    case ItemType::TntPowerup: add = &GameManager::AddTntPowerup; break;
    case ItemType::MagnetPowerup: add = &GameManager::AddMagnetPowerup; break;
    default: return;
    }
    // At 0 gems the press ends here, and without a notice it ends silently; 1 gem is enough to go
    // on.
    if (GameManager::gems <= 0) {
        if (notice) notice->show(PurchaseNotice::Kind::Info, "You need a gem for that. Gem packs are on the GEMS page.");
        return;
    }
    add();
    GameManager::subtractGems(1);
    Korvo::UI::Korvo_UI_Manager::EventSound(scene(), kBoostSound);
    scene().haptics().play(engine::HapticKind::MediumImpact);
}
