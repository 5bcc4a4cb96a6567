#include "core/ProfileRows.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/ProfileKeys.hpp"
#include "platform/store/PreferencesStore.hpp"

namespace Korvo {
namespace {

// What the game ever writes to a key. A stored value outside it (a
// hand-edited or damaged profile) is clamped where it is read; the file keeps
// what it holds until the game next writes the key.
struct IntRange {
    std::string_view key;
    int min, max;
    bool choice = false;  // one of a few settings: out of range means unset
};

// An upgrade level of -1 leaves its powerup as the character has it.
constexpr IntRange kIntRanges[] = {
    {ProfileKeys::Coins, 0, INT_MAX},          {ProfileKeys::Gems, 0, INT_MAX},
    {ProfileKeys::HighestReach, 0, INT_MAX},   {ProfileKeys::JetPackUpgrades, -1, 5},
    {ProfileKeys::ShieldUpgrades, -1, 5},       {ProfileKeys::MagnetUpgrades, -1, 5},
    {ProfileKeys::GhostUpgrades, -1, 5},        {ProfileKeys::TNTUpgrades, -1, 5},
    {ProfileKeys::JetPackPowerups, 0, INT_MAX}, {ProfileKeys::ShieldPowerups, 0, INT_MAX},
    {ProfileKeys::GhostPowerups, 0, INT_MAX},  {ProfileKeys::MagnetPowerups, 0, INT_MAX},
    {ProfileKeys::TntPowerups, 0, INT_MAX},    {ProfileKeys::ABTest, 0, 1},
    {ProfileKeys::HasPlayed, 0, 1},            {ProfileKeys::ControlScheme, 0, 2, true},
};

bool isVolume(std::string_view key) {
    return key == ProfileKeys::MasterVolume || key == ProfileKeys::MusicVolume || key == ProfileKeys::SoundVolume;
}

}  // namespace

int storedInt(const engine::PreferencesStore& store, std::string_view key, int absent) {
    const int value = store.getInt(key, absent);
    for (const IntRange& r : kIntRanges)
        if (r.key == key) {
            if (value >= r.min && value <= r.max) return value;
            return r.choice ? absent : std::clamp(value, r.min, r.max);
        }
    return value;
}

float storedFloat(const engine::PreferencesStore& store, std::string_view key, float absent) {
    const float value = store.getFloat(key, absent);
    if (!isVolume(key)) return value;
    if (std::isnan(value)) return absent;  // no number: as good as none
    return std::clamp(value, 0.0f, 1.0f);
}

void readProfile(const engine::PreferencesStore& store, std::initializer_list<ProfileRow> rows) {
    for (const ProfileRow& row : rows) {
        if (int* const* i = std::get_if<int*>(&row.field)) **i = storedInt(store, row.key, 0);
        else **std::get_if<float*>(&row.field) = storedFloat(store, row.key, 0.0f);
    }
}

}  // namespace Korvo
