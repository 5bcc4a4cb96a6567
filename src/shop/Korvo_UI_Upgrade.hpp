#pragma once
// One row of the plain upgrade list: a slider showing the level (0 to 5), the
// row's name and a buy button. A purchase takes the price of the current
// step from the banked coins and moves the slider on by one.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace Korvo::UI {

class Korvo_UI_Upgrade : public engine::Component {
public:
    int totalCoinInt = 0;
    std::vector<int> costLevel = std::vector<int>(6, 0);  // price by level; the first is always 500
    int costIndex = 0;
    std::string upgradeNameString;
    engine::Ref<engine::Label> upgradeName;
    engine::Ref<engine::Slider> upgradeLevel;

    static void fields(engine::Fields<Korvo_UI_Upgrade>& f);

    void OnValueChanged(float value);
    void OnClick();

    void onCreate() override;
    void onStart() override;
    void onTick(float dt) override;

private:
    float level() const;
};

}  // namespace Korvo::UI
