/*
 * Runs an upgrade shop for five models whose differences sit in one table, so browsing, display
 * and buying share the same code. Each tick copies the levels from the game manager, works out the
 * next costs, then fills the title, description, price, buy button, turntable and bars for the
 * selected model. Buying reads the level from the manager again, takes the coins through the
 * profile store, applies the new level's effect and raises the level. The manager is found by tag
 * in onStart; without it, ticks and upgrades return at once.
 */
#include "shop/ShopScript.hpp"

#include <algorithm>

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "core/SaturatingInt.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiImage.hpp"
#include "ui/Korvo_UI_Manager.hpp"

using Korvo::GameManager;

namespace {
const char* const kRotationSound = "event:/General SFX/Powerup_Rotation";
const char* const kPurchaseSound = "event:/General SFX/Purchase";
const char* const kPurchaseCompleteSound = "event:/General SFX/Purchase_Complete";
constexpr int kUnlimited = 999999999;

// The value each newly reached level (1 to 5) gives; none for TNT.
using Setter = void (*)(GameManager&, int level);
// Each case sets an absolute value, not an increment: levels 1 to 5 bought in turn end with
// duration 10, speed 20 and gravity 1. Other levels change nothing.
void jetpackValue(GameManager& m, int level) {
    switch (level) {
    case 1: m.jetPackDuration = 7; break;
    case 2: m.jetPackSpeed = 15; break;
    case 3: m.playerGravity = 1; break;
    case 4: m.jetPackSpeed = 20; break;
    case 5: m.jetPackDuration = 10; break;
    }
}
void magnetValue(GameManager& m, int level) {
    switch (level) {
    case 1: m.magnetDuration = 10; break;
    case 2: m.magnetRange = 20; break;
    case 3: m.magnetDuration = 30; break;
    case 4: m.magnetRange = kUnlimited; break;
    case 5: m.magnetDuration = 45; break;
    }
}
// Odd levels set the duration and even ones the uses, so a level replaces only the value set two
// levels before it.
void shieldValue(GameManager& m, int level) {
    switch (level) {
    case 1: m.shieldDuration = 30; break;
    case 2: m.shieldUses = 2; break;
    case 3: m.shieldDuration = 60; break;
    case 4: m.shieldUses = 3; break;
    case 5: m.shieldDuration = kUnlimited; break;
    }
}
// Ghost has a single value to raise, so a table indexed by level is enough. Slot 0 is padding that
// lets level 1 read 6 and level 5 read 20.
void ghostValue(GameManager& m, int level) {
    static const int durations[] = {0, 6, 9, 12, 15, 20};
    if (level >= 1 && level <= 5) m.GhostDuration = durations[level];
}
// Gives the TNT row something to call, so upgrade() needs no null check before using the setter.
void noValue(GameManager&, int) {}
}  // namespace

// Describes one model through pointers to members, so the same code works on whichever is
// selected. The level in GameManager is the real one, and copy points to the shop's mirror of it
// for display. Texts and costs are indexed by the level held now, while value is called with the
// level being reached.
struct ShopScript::Line {
    const char* title;
    int GameManager::*level;
    int ShopScript::*copy;
    std::vector<std::string> ShopScript::*texts;
    std::vector<int> ShopScript::*costs;
    int ShopScript::*nextCost;
    Setter value;
};

// Row order is the model number: 1 Jetpack, 2 Magnet, 3 Shield, 4 TNT, 5 Ghost. It must agree with
// the switch in Purchase() and the numbers passed by the five upgrade methods.
const ShopScript::Line& ShopScript::line(int model) {
    static const Line lines[] = {
        {"Jetpack ", &GameManager::jetUpgrades, &ShopScript::JetPackUpgrades, &ShopScript::JetpackText,
         &ShopScript::JetPackCosts, &ShopScript::nextJetPackCost, jetpackValue},
        {"Magnet ", &GameManager::magnetUpgrades, &ShopScript::MagnetUpgrades, &ShopScript::MagnetText,
         &ShopScript::MagnetCosts, &ShopScript::nextMagnetCost, magnetValue},
        {"Shield ", &GameManager::shieldUpgrades, &ShopScript::ShieldUpgrades, &ShopScript::ShieldText,
         &ShopScript::ShieldCosts, &ShopScript::nextShieldCost, shieldValue},
        {"TNT ", &GameManager::TNTUpgrades, &ShopScript::TNTUpgrades, &ShopScript::TNTText, &ShopScript::TNTCosts,
         &ShopScript::nextTNTCost, noValue},
        {"Ghost ", &GameManager::ghostUpgrades, &ShopScript::GhostUpgrades, &ShopScript::GhostText,
         &ShopScript::GhostCosts, &ShopScript::nextGhostCost, ghostValue},
    };
    // Clamping before the shift to a zero-based index keeps the read inside the table: 0 gives
    // Jetpack and 6 gives Ghost.
    return lines[std::clamp(model, 1, 5) - 1];
}

void ShopScript::fields(engine::Fields<ShopScript>& f) {
    f.field("upgradeButton", &ShopScript::upgradeButton);
    f.field("upgradeTextObject", &ShopScript::upgradeTextObject);
    f.field("upgradeFillBar", &ShopScript::upgradeFillBar);
    f.field("upgradePreFillBar", &ShopScript::upgradePreFillBar);
    f.field("greenFillBar", &ShopScript::greenFillBar);
    f.field("objectTurntable", &ShopScript::objectTurntable);
    f.field("titleText", &ShopScript::titleText);
    f.field("upgradeText", &ShopScript::upgradeText);
    f.field("JetpackText", &ShopScript::JetpackText);
    f.field("ShieldText", &ShopScript::ShieldText);
    f.field("MagnetText", &ShopScript::MagnetText);
    f.field("TNTText", &ShopScript::TNTText);
    f.field("GhostText", &ShopScript::GhostText);
    f.field("JetPackCosts", &ShopScript::JetPackCosts);
    f.field("ShieldCosts", &ShopScript::ShieldCosts);
    f.field("MagnetCosts", &ShopScript::MagnetCosts);
    f.field("TNTCosts", &ShopScript::TNTCosts);
    f.field("GhostCosts", &ShopScript::GhostCosts);
    f.op("AddOne", &ShopScript::AddOne);
    f.op("SubtractOne", &ShopScript::SubtractOne);
    f.op("Purchase", &ShopScript::Purchase);
    f.op("JetPackUpgrade", &ShopScript::JetPackUpgrade);
    f.op("MagnetUpgrade", &ShopScript::MagnetUpgrade);
    f.op("ShieldUpgrade", &ShopScript::ShieldUpgrade);
    f.op("TNTUpgrade", &ShopScript::TNTUpgrade);
    f.op("GhostUpgrade", &ShopScript::GhostUpgrade);
}

void ShopScript::onStart() {
    currentModel = 1;
    engine::Entity* holder = scene().findWithTag("GameManager");
    gameManager = holder ? holder->get<GameManager>() : nullptr;
    if (!gameManager) engine::log::error("ShopScript: no game manager (tag \"GameManager\"); the shop sells nothing");
    turner = objectTurntable ? objectTurntable->get<engine::Animator>() : nullptr;
}

// The price of going from this level to the next, so costs[0] buys level 1. It returns 0 when
// there is no next level or no price listed, which the display takes as nothing for sale.
int ShopScript::costFrom(const std::vector<int>& costs, int level) {
    if (level < 0 || level >= MaxLevel || level >= static_cast<int>(costs.size())) return 0;
    return costs[static_cast<size_t>(level)];
}

void ShopScript::onTick(float) {
    if (!gameManager) return;
    // Must come first: the lines below and the Update methods read the copies and costs it
    // refreshes.
    UpdateNextCosts();
    const Line& l = line(currentModel);
    nextUpgradeCost = this->*l.nextCost;
    currentUpgradeLevel = this->*l.copy;
    const std::vector<std::string>& texts = this->*l.texts;
    const int level = currentUpgradeLevel;
    upgradeString = level >= 0 && level < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(level)] : "";

    // The title names the level on offer, not the one held: holding 2 shows "LVL 3".
    titleString = std::string(l.title) + (level < MaxLevel ? "LVL " + std::to_string(level + 1) : "Complete!");
    showText(titleText, titleString);
    std::string description = upgradeString;
    // A text may hold a line break as two characters, a backslash and an n; each pair becomes one
    // real newline, and the search resumes just after it.
    for (size_t at = description.find("\\n"); at != std::string::npos; at = description.find("\\n", at + 1))
        description.replace(at, 2, "\n");
    showText(upgradeText, description);

    UpdateBuyButton();
    UpdateTurntable();
    UpdateText();
    UpdateSlider();
}

void ShopScript::UpdateNextCosts() {
    if (!gameManager) return;
    for (int model = 1; model <= 5; ++model) {
        const Line& l = line(model);
        // The copy is assigned before the cost, which is worked out from it.
        this->*l.copy = (*gameManager).*l.level;
        this->*l.nextCost = costFrom(this->*l.costs, this->*l.copy);
    }
}

void ShopScript::UpdateBuyButton() {
    // Zero is tested separately because a balance of 0 or more would pass the coin test and leave
    // the button showing with nothing to buy.
    if (upgradeButton)
        upgradeButton->setActive(nextUpgradeCost != 0 && GameManager::coinsTotal >= nextUpgradeCost);
}

void ShopScript::UpdateTurntable() {
    if (turner) turner->setInteger("upgrade", currentModel);
}

void ShopScript::UpdateText() {
    showText(upgradeTextObject, nextUpgradeCost == 0 ? std::string() : std::to_string(nextUpgradeCost));
}

void ShopScript::UpdateSlider() {
    const float level = static_cast<float>(currentUpgradeLevel);
    // Each level is a fifth of the bar: level 2 fills 0.4 and the pre-fill previews the next step
    // at 0.6. At level 5 the pre-fill would reach 1.2, hence the clamp.
    if (upgradeFillBar)
        if (auto* image = upgradeFillBar->get<engine::UiImage>()) image->fillAmount = level * 0.2f;
    if (upgradePreFillBar)
        if (auto* image = upgradePreFillBar->get<engine::UiImage>())
            image->fillAmount = std::clamp((level + 1) * 0.2f, 0.0f, 1.0f);
    if (greenFillBar) greenFillBar->setActive(currentUpgradeLevel == MaxLevel);
}

void ShopScript::showText(const engine::Ref<engine::Entity>& holder, const std::string& text) {
    if (!holder) return;
    if (auto* label = holder->get<engine::Label>()) label->text = text;
}

void ShopScript::AddOne() {
    currentModel += 1;
    Korvo::UI::Korvo_UI_Manager::EventSound(scene(), kRotationSound);
    scene().haptics().play(engine::HapticKind::LightImpact);
    // The models form a ring: stepping on from 5 returns to 1, and SubtractOne goes from 1 to 5.
    if (currentModel > 5) currentModel = 1;
}

void ShopScript::SubtractOne() {
    currentModel -= 1;
    Korvo::UI::Korvo_UI_Manager::EventSound(scene(), kRotationSound);
    scene().haptics().play(engine::HapticKind::LightImpact);
    if (currentModel <= 0) currentModel = 5;
}

// The feedback goes by the level the last frame showed, bought or not.
void ShopScript::Purchase() {
    switch (std::clamp(currentModel, 1, 5)) {
    case 1: JetPackUpgrade(); break;
    case 2: MagnetUpgrade(); break;
    case 3: ShieldUpgrade(); break;
    case 4: TNTUpgrade(); break;
    case 5: GhostUpgrade(); break;
    }
    // upgrade() changes the model's copy but not currentUpgradeLevel, so buying level 5 still sees
    // 4 here and gets the completion feedback, while buying level 4 sees 3 and gets the ordinary
    // one.
    if (currentUpgradeLevel > 3) {
        Korvo::UI::Korvo_UI_Manager::EventSound(scene(), kPurchaseCompleteSound);
        scene().haptics().play(engine::HapticKind::Success);
    } else {
        Korvo::UI::Korvo_UI_Manager::EventSound(scene(), kPurchaseSound);
        scene().haptics().play(engine::HapticKind::MediumImpact);
    }
}

void ShopScript::JetPackUpgrade() { upgrade(line(1)); }
void ShopScript::MagnetUpgrade() { upgrade(line(2)); }
void ShopScript::ShieldUpgrade() { upgrade(line(3)); }
void ShopScript::TNTUpgrade() { upgrade(line(4)); }
void ShopScript::GhostUpgrade() { upgrade(line(5)); }

// A level out of the ladder (a damaged profile: negative or above 5) buys nothing.
void ShopScript::upgrade(const Line& l) {
    if (!gameManager) return;
    GameManager& m = *gameManager;
    const int level = m.*l.level;
    // The list's length is checked here as well because costFrom() returns 0 for a missing price,
    // and a cost of 0 would pass the coin test and give the level for nothing.
    if (level < 0 || level > MaxLevel - 1 || level >= static_cast<int>((this->*l.costs).size())) return;
    const int cost = costFrom(this->*l.costs, level);
    if (GameManager::coinsTotal < cost) return;
    SubtractCoins(cost);
    l.value(m, level + 1);
    this->*l.copy = level + 1;
    m.*l.level = level + 1;
    // Called last, so that it runs with the new level and its value already in place.
    m.Upgrade();
}

void ShopScript::SubtractCoins(int amount) {
    // The new balance is worked out from coinsTotal but written to the store; coinsTotal is not
    // assigned here.
    scene().store().setInt(Korvo::ProfileKeys::Coins, Korvo::saturatingSub(GameManager::coinsTotal, amount));
}
