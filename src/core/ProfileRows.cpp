#include "core/ProfileRows.hpp"

#include "platform/store/PreferencesStore.hpp"

namespace Korvo {

void readProfile(const engine::PreferencesStore& store, std::initializer_list<ProfileRow> rows) {
    for (const ProfileRow& row : rows) {
        if (int* const* i = std::get_if<int*>(&row.field)) **i = store.getInt(row.key, 0);
        else **std::get_if<float*>(&row.field) = store.getFloat(row.key, 0.0f);
    }
}

}  // namespace Korvo
