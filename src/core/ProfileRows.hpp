#pragma once
// Stored numbers read into the fields that hold them, one row a key: where a
// key is absent, its field takes 0, as every key of the profile says.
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

}  // namespace Korvo
