/*
 * Sells levels on a single row, with the slider itself holding the level. Ticks round the slider's
 * value into costIndex, and a click looks up the price at that index, writes the reduced balance
 * to the store and moves the slider on by one. The slider reference is optional; without one the
 * level reads as 0.
 */
#include "shop/Korvo_UI_Upgrade.hpp"

#include "core/ProfileKeys.hpp"
#include "core/SaturatingInt.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Rounding.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"

namespace Korvo::UI {

void Korvo_UI_Upgrade::fields(engine::Fields<Korvo_UI_Upgrade>& f) {
    f.field("costLevel", &Korvo_UI_Upgrade::costLevel);
    f.field("upgradeName", &Korvo_UI_Upgrade::upgradeName);
    f.field("upgradeLevel", &Korvo_UI_Upgrade::upgradeLevel);
    f.op("OnClick", &Korvo_UI_Upgrade::OnClick);
}

float Korvo_UI_Upgrade::level() const { return upgradeLevel ? upgradeLevel->value() : 0.0f; }

void Korvo_UI_Upgrade::onCreate() {
    totalCoinInt = scene().store().getInt(ProfileKeys::Coins, 0);
    // An empty list would make the write to slot 0 out of bounds, so it gets one entry first.
    if (costLevel.empty()) costLevel.resize(1);
    costLevel[0] = 500;
}

void Korvo_UI_Upgrade::onStart() {
    upgradeNameString = entity().name();
    engine::log::info("TotalCoin {}", totalCoinInt);
    engine::log::info("{}Upgrade Level {}", entity().name(), level());
    if (upgradeLevel) upgradeLevel->addListener([this](float v) { OnValueChanged(v); });
}

void Korvo_UI_Upgrade::onTick(float) {
    if (costIndex != 4) costIndex = engine::roundToInt(level());
}

void Korvo_UI_Upgrade::OnValueChanged(float value) { engine::log::info("New Value {}", value); }

// A step past the list of prices counts as one that cannot be paid.
void Korvo_UI_Upgrade::OnClick() {
    // With six prices the valid indexes are 0 to 5; for any other, !priced refuses the click
    // whatever the balance.
    const bool priced = costIndex >= 0 && costIndex < static_cast<int>(costLevel.size());
    const int price = priced ? costLevel[static_cast<size_t>(costIndex)] : 0;
    if (!priced || totalCoinInt < price || level() == 5) {
        if (level() != 5) engine::log::info("You do not have enough coins to purchase that upgrade.");
        else engine::log::info("Upgrade {} is at its Max Level!!", upgradeName ? upgradeName->text : upgradeNameString);
        return;
    }
    // The subtraction starts from the stored balance, not the cached copy, so coins banked since
    // that copy was taken survive the write below.
    totalCoinInt = saturatingSub(scene().store().getInt(ProfileKeys::Coins, 0), price);
    if (upgradeLevel) upgradeLevel->setValue(upgradeLevel->value() + 1);
    scene().store().setInt(ProfileKeys::Coins, totalCoinInt);
    engine::log::info("New Total Coin {}", totalCoinInt);
}

}  // namespace Korvo::UI
