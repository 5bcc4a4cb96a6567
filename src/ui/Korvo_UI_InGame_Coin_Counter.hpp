#pragma once
// A coin and height label of the run. What it shows is switched by the
// continue screen: the run's coins with the banked ones beside them while
// the screen is open, the run's coins after a paid revive, the banked total
// once the run is given up. It is rebuilt every frame, also while the game
// stands still.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Label;
}

namespace Korvo::UI {

class Korvo_UI_InGame_Coin_Counter : public engine::Component {
public:
    enum class DisplayType : int {
        score = 0,      // the run's height
        highScore = 1,  // the stored best height
        coinLevel = 2,  // the run's coins
        coinTotal = 3,  // the banked coins
        coinPlus = 4,   // banked + run coins, side by side
    };

    std::string prefixStr = "Coins: ";
    std::string suffixStr;  // not shown by coinPlus
    DisplayType displayType = DisplayType::score;
    engine::Ref<engine::Label> text;  // the label on this entity, fetched on start

    static void fields(engine::Fields<Korvo_UI_InGame_Coin_Counter>& f);

    void SetDisplayType_coinLevel() { displayType = DisplayType::coinLevel; }
    void SetDisplayType_coinTotal() { displayType = DisplayType::coinTotal; }
    void SetDisplayType_coinPlus() { displayType = DisplayType::coinPlus; }

    void onStart() override;
    void onTick(float dt) override;

private:
    // The text for the current display type; false for a type it does not know.
    bool buildText(std::string& out) const;
};

}  // namespace Korvo::UI
