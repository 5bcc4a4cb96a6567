#pragma once
// Stored numbers read into the fields that hold them, one row a key: where a
// key is absent, its field takes 0, as every key of the profile says. A value
// outside what the game writes to its key (coins below 0, an upgrade level
// outside -1..5, a volume outside 0..1 or not a number) is clamped as it is read.
//
//   readProfile(store, {{ProfileKeys::Gems, &gems}, {ProfileKeys::MasterVolume, &masterVolume}});
#include <initializer_list>
#include <string_view>
#include <variant>

namespace engine {
class PreferencesStore;
}

namespace Korvo {

struct ProfileRow {
    std::string_view key;
    std::variant<int*, float*> field;
};

void readProfile(const engine::PreferencesStore& store, std::initializer_list<ProfileRow> rows);

// One stored number, clamped the same way; `absent` when the key is not there.
int storedInt(const engine::PreferencesStore& store, std::string_view key, int absent);
float storedFloat(const engine::PreferencesStore& store, std::string_view key, float absent);

}  // namespace Korvo
