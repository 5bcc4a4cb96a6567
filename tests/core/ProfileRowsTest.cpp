// Stored values outside what the game writes (a hand-edited or damaged
// profile) are clamped as they are read, and the file keeps them as they are.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/ProfileKeys.hpp"
#include "core/ProfileRows.hpp"
#include "platform/store/PreferencesStore.hpp"

namespace {

using namespace Korvo;

TEST(ProfileRows, OutOfRangeValuesAreClampedAsTheyAreReadAndKeptInTheStore) {
    struct IntCase { std::string_view key; int stored; int read; };
    // The limits depend on the key: coins, gems, stocks and heights stop at 0, upgrade levels run
    // from -1 to 5, and the A/B value stops at 1. A level of -1 is kept, since it differs from
    // level 0.
    const IntCase ints[] = {
        {ProfileKeys::Coins, -5, 0},           {ProfileKeys::Coins, INT_MIN, 0},
        {ProfileKeys::Coins, 1250, 1250},      {ProfileKeys::Gems, -1, 0},
        {ProfileKeys::JetPackUpgrades, 99, 5}, {ProfileKeys::ShieldUpgrades, -1, -1}, {ProfileKeys::GhostUpgrades, INT_MIN, -1},
        {ProfileKeys::TNTUpgrades, 3, 3},      {ProfileKeys::MagnetPowerups, INT_MIN, 0},
        {ProfileKeys::ABTest, 7, 1},           {ProfileKeys::HighestReach, -40, 0},
    };
    engine::PreferencesStore store;
    for (const IntCase& c : ints) {
        store.setInt(c.key, c.stored);
        // Neither value in the table is 12345, so a field that was never written would show.
        int field = 12345;
        readProfile(store, {{c.key, &field}});
        EXPECT_EQ(field, c.read) << c.key << " " << c.stored;
        EXPECT_EQ(store.getInt(c.key), c.stored) << "the store keeps what it holds";
    }

    struct FloatCase { float stored; float read; };
    // Ordinary comparisons with NaN are false, so clamping by comparison alone would let it
    // through; it has to come out as 0. The other values are held between 0 and 1.
    const FloatCase volumes[] = {{std::numeric_limits<float>::quiet_NaN(), 0}, {-1, 0}, {7, 1}, {0.25f, 0.25f},
                                 {-std::numeric_limits<float>::infinity(), 0}};
    for (const FloatCase& c : volumes) {
        store.setFloat(ProfileKeys::MusicVolume, c.stored);
        float field = 0.5f;
        readProfile(store, {{ProfileKeys::MusicVolume, &field}});
        EXPECT_EQ(field, c.read) << c.stored;
    }
}

TEST(ProfileRows, AControlSchemeThatIsNoneOfTheSchemesCountsAsUnset) {
    engine::PreferencesStore store;
    // A scheme is a choice and not an amount, so an unknown one gives the fallback of 1 and not
    // the nearest valid number: INT_MAX reads as 1.
    for (const int stored : {99, -1, INT_MAX}) {
        store.setInt(ProfileKeys::ControlScheme, stored);
        EXPECT_EQ(storedInt(store, ProfileKeys::ControlScheme, 1), 1) << stored;
    }
    // A known scheme is returned as stored, and 2 differs from the fallback.
    store.setInt(ProfileKeys::ControlScheme, 2);
    EXPECT_EQ(storedInt(store, ProfileKeys::ControlScheme, 1), 2);
}

}  // namespace
