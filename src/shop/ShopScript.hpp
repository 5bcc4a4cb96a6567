#pragma once
// The upgrade shop: five ladders of powerup upgrades, levels 0 to 5, bought
// with the banked coins. One line shows at a time on the turntable, with
// arrows to step through the lines, its title and description, the price of
// its next step, its level bars and a buy button that shows only when the
// next step is affordable.
//
// The levels and the powerup values they give are the game manager's, which
// saves them and hands them to the character; the wallet is the stored
// "Coins", which the HUD mirrors into GameManager::coinsTotal every frame.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Animator;
class Entity;
}  // namespace engine
namespace Korvo {
class GameManager;
}

class ShopScript : public engine::Component {
public:
    static constexpr int MaxLevel = 5;

    int currentModel = 1;  // 1 jetpack, 2 magnet, 3 shield, 4 TNT, 5 ghost
    engine::Ref<engine::Entity> upgradeButton;
    engine::Ref<engine::Entity> upgradeTextObject;
    engine::Ref<engine::Entity> upgradeFillBar;
    engine::Ref<engine::Entity> upgradePreFillBar;
    engine::Ref<engine::Entity> greenFillBar;
    int nextUpgradeCost = 0;
    int currentUpgradeLevel = 0;
    engine::Ref<Korvo::GameManager> gameManager;
    engine::Ref<engine::Entity> objectTurntable;
    engine::Ref<engine::Animator> turner;
    int JetPackUpgrades = 0, ShieldUpgrades = 0, MagnetUpgrades = 0, TNTUpgrades = 0, GhostUpgrades = 0;
    int nextJetPackCost = 1900, nextShieldCost = 1000, nextMagnetCost = 1300, nextTNTCost = 1600,
        nextGhostCost = 1700;
    engine::Ref<engine::Entity> titleText, upgradeText;
    std::string titleString, upgradeString;
    std::vector<std::string> JetpackText = std::vector<std::string>(6), ShieldText = std::vector<std::string>(6),
                             MagnetText = std::vector<std::string>(6), TNTText = std::vector<std::string>(6),
                             GhostText = std::vector<std::string>(6);
    std::vector<int> JetPackCosts{1900, 4900, 12500, 32000, 82000};
    std::vector<int> ShieldCosts{1000, 2600, 6600, 17000, 43000};
    std::vector<int> MagnetCosts{1300, 3200, 8200, 21000, 54000};
    std::vector<int> TNTCosts{1600, 4100, 10500, 27000, 69000};
    std::vector<int> GhostCosts{1700, 4500, 11500, 30000, 75000};

    static void fields(engine::Fields<ShopScript>& f);

    void AddOne();
    void SubtractOne();
    void Purchase();
    void JetPackUpgrade();
    void MagnetUpgrade();
    void ShieldUpgrade();
    void TNTUpgrade();
    void GhostUpgrade();
    // Banks the wallet less `amount`; coinsTotal follows on the HUD's next tick.
    void SubtractCoins(int amount);

    void UpdateNextCosts();
    void UpdateBuyButton();
    void UpdateTurntable();
    void UpdateText();
    void UpdateSlider();

    void onStart() override;
    void onTick(float dt) override;

private:
    struct Line;
    static const Line& line(int model);
    // One step of a line: its price, the value it gives, the level raised.
    void upgrade(const Line& l);
    // The price of the step from `level`, 0 at the top or past the list.
    static int costFrom(const std::vector<int>& costs, int level);
    void showText(const engine::Ref<engine::Entity>& holder, const std::string& text);
};
