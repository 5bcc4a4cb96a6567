#pragma once
// A developer's keys for the profile: one overwrites the stored best height,
// the other adds coins to the stored wallet.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace Korvo::UI {

class Korvo_UI_CheatCodes : public engine::Component {
public:
    std::string highestCheatKey = "9";
    std::string coinCheatKey = "8";
    int highestReached = 0;
    int coins = 0;

    static void fields(engine::Fields<Korvo_UI_CheatCodes>& f);

    void onTick(float dt) override;
};

}  // namespace Korvo::UI
