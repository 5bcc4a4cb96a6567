/*
 * Checks a key-value store of ints, floats and strings, kept in memory or, when given a path, in a
 * SQLite file. The file tests mostly write through one store and read back through another store
 * or a raw connection on the same path, so that an answer has to come from the file and not from
 * the first object's memory. Inner scopes close the writing store before the reader opens, except
 * where a test needs both open at once. Two counts, the store's own fileChanges and the calls to a
 * write listener, tell a write that reached the file from one that was skipped or failed.
 */
#include "platform/store/PreferencesStore.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "platform/store/StoreTestSupport.hpp"

namespace engine {
namespace {

using test::RawDatabase;
using test::TempDir;

// Floats are compared by their bits because == calls 0.0f and -0.0f equal, so a lost sign would go
// unnoticed.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

class PreferencesStoreFile : public ::testing::Test {
protected:
    // Must stay above path, whose initialiser calls dir.file: members are initialised in the order
    // they are declared.
    TempDir dir;
    std::string path = dir.file("profile.sqlite3");
};

TEST_F(PreferencesStoreFile, ValuesOfEveryKindSurviveReopen) {
    // The largest int needs 31 bits and a float holds 24, so a detour through float would turn
    // 2147483647 into 2147483648 and fail here.
    const std::vector<std::pair<std::string, int>> ints{
        {"Coins", 1234}, {"Lowest", std::numeric_limits<int>::min()}, {"Highest", std::numeric_limits<int>::max()}};
    // Whole has no fraction but must still come back as a float: if it returned as an int,
    // getFloat would give its default instead.
    const std::vector<std::pair<std::string, float>> floats{
        {"Tenth", 0.1f},
        {"Tiny", 1e-7f},
        {"Largest", std::numeric_limits<float>::max()},
        {"Subnormal", std::numeric_limits<float>::denorm_min()},
        {"NegativeZero", -0.0f},
        {"Whole", 2.0f},
        {"Infinite", -std::numeric_limits<float>::infinity()}};
    // WithNul passes its length because a std::string built from the bare literal would end at the
    // NUL and hold only "a".
    const std::vector<std::pair<std::string, std::string>> strings{
        {"LastObjectiveClick", "638412345678901234"},
        {"Empty", ""},
        {"WithNul", std::string("a\0b", 3)},
        {"Unicode", "Grüße, 世界"}};
    {
        PreferencesStore store(path);
        ASSERT_TRUE(store.persistent());
        for (const auto& [key, value] : ints) store.setInt(key, value);
        for (const auto& [key, value] : floats) store.setFloat(key, value);
        for (const auto& [key, value] : strings) store.setString(key, value);
        // Kept out of the table above because a NaN has many bit patterns and is unequal even to
        // itself, so it gets an isnan check of its own.
        store.setFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
    }
    PreferencesStore reopened(path);
    // The defaults in these loops (-7, -7.0f and "default") match none of the written values, so a
    // lost key cannot pass for a stored one.
    for (const auto& [key, value] : ints) EXPECT_EQ(reopened.getInt(key, -7), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(bitsOf(reopened.getFloat(key, -7.0f)), bitsOf(value)) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(reopened.getString(key, "default"), value) << key;
    EXPECT_TRUE(std::isnan(reopened.getFloat("NotANumber", 1.0f)));
}

TEST(PreferencesStore, AbsentKeysGiveTheCallersDefault) {
    PreferencesStore store;
    store.setInt("Coins", 5);
    EXPECT_FALSE(store.hasKey("Gems"));
    EXPECT_EQ(store.getInt("Gems"), 0);
    EXPECT_EQ(store.getInt("ControlScheme", 1), 1);
    EXPECT_EQ(store.getFloat("MasterVolume", 1.0f), 1.0f);
    EXPECT_EQ(store.getString("LastObjectiveClick"), "");
    EXPECT_EQ(store.getString("LastObjectiveClick", "never"), "never");
}

TEST_F(PreferencesStoreFile, ValueOfAnotherKindGivesTheDefault) {
    {
        // One value is a number that could be converted and the other a string that could be
        // parsed; the reads below show that the store does neither.
        PreferencesStore store(path);
        store.setFloat("MasterVolume", 0.5f);
        store.setString("Coins", "12");
    }
    PreferencesStore store(path);
    // hasKey looks at the key alone, so it is true even where a getter of another kind falls back
    // to its default.
    EXPECT_TRUE(store.hasKey("MasterVolume"));
    // Converting 0.5 to an int would give 0; getting 3 shows that the default was returned.
    EXPECT_EQ(store.getInt("MasterVolume", 3), 3);
    EXPECT_EQ(store.getString("MasterVolume", "none"), "none");
    EXPECT_EQ(store.getInt("Coins", 0), 0);

    store.setInt("MasterVolume", 1);  // a write of another kind replaces the value
    EXPECT_EQ(store.getInt("MasterVolume"), 1);
    EXPECT_EQ(store.getFloat("MasterVolume", -1.0f), -1.0f);
}

TEST_F(PreferencesStoreFile, WriteOfTheHeldValueLeavesTheFileAlone) {
    {
        PreferencesStore store(path);
        store.setInt("Coins", 5);
        store.setFloat("MasterVolume", 0.25f);
        store.setString("LastObjectiveClick", "42");
    }
    PreferencesStore store(path);  // unchanged also means unchanged from what the file held
    store.setInt("Coins", 5);
    store.setFloat("MasterVolume", 0.25f);
    store.setString("LastObjectiveClick", "42");
    // The three writes made through the earlier store do not count here: the number starts at zero
    // for the newly opened one.
    EXPECT_EQ(store.fileChanges(), 0);

    store.setInt("Coins", 6);
    EXPECT_EQ(store.fileChanges(), 1);
    store.setFloat("Coins", 6.0f);  // same number, other kind: a change
    EXPECT_EQ(store.fileChanges(), 2);
    // The count goes from 2 to 3 for the new key and to 4 for the change of sign.
    store.setFloat("Zero", 0.0f);
    store.setFloat("Zero", -0.0f);  // reads back differently, so it is written
    EXPECT_EQ(store.fileChanges(), 4);
    store.setFloat("Zero", -0.0f);
    EXPECT_EQ(store.fileChanges(), 4);
}

// The browser saves its copy of the file system when it hears of a write:
// each change that reached the file, and nothing else.
TEST_F(PreferencesStoreFile, WriteListenerHearsEachChangeThatReachedTheFile) {
    PreferencesStore store(path);
    int heard = 0;
    store.setWriteListener([&heard] { ++heard; });
    store.setInt("Coins", 5);
    store.setInt("Coins", 5);  // unchanged: nothing written
    store.setString("LastObjectiveClick", "42");
    EXPECT_EQ(heard, 2);

    // SQLite keeps the -wal and -shm files beside a database in WAL mode. Removing a file that is
    // not there returns false and does not throw, so the loop works whether or not they exist at
    // this moment.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    store.setInt("Coins", 6);  // the write fails: there is nothing new to save
    EXPECT_EQ(heard, 2);

    // Shares the counter with the file store, so a single call from this one would raise it to 3.
    PreferencesStore memory;
    memory.setWriteListener([&heard] { ++heard; });
    memory.setInt("Coins", 7);
    EXPECT_EQ(heard, 2) << "a store in memory has no file to save";
}

// A batch's changes are read at once but reach the file together, in one
// transaction, when it is committed; a failed commit keeps them to be tried
// again, still together, with the next write.
TEST_F(PreferencesStoreFile, ABatchReachesTheFileWholeWhenCommitted) {
    PreferencesStore store(path);
    // Committed before the batch begins, so 1 is what other readers of the file must go on seeing
    // until the commit.
    store.setInt("Gems", 1);
    {
        PreferencesStore::Batch batch(store);
        store.setInt("Gems", 31);
        store.setString("Purchase:t-1", "gem_30");
        {
            // Opened while the first batch is still active, so it joins that one. Its change is
            // not lost when its commit returns false: ShieldPowerups is in the file once the outer
            // batch commits.
            PreferencesStore::Batch joined(store);
            store.setInt("ShieldPowerups", 2);
            EXPECT_FALSE(joined.commit()) << "a joined batch leaves the writing to the first";
        }
        EXPECT_EQ(store.getInt("Gems"), 31);
        // A second store on the same file, opened in the middle of the batch, stands for any other
        // reader: it sees Gems as 1 while the writing store already answers 31.
        PreferencesStore before(path);
        EXPECT_EQ(before.getInt("Gems"), 1);
        EXPECT_FALSE(before.hasKey("Purchase:t-1"));
        EXPECT_FALSE(before.hasKey("ShieldPowerups"));
        EXPECT_TRUE(batch.commit());
    }
    PreferencesStore after(path);
    EXPECT_EQ(after.getInt("Gems"), 31);
    EXPECT_EQ(after.getString("Purchase:t-1"), "gem_30");
    EXPECT_EQ(after.getInt("ShieldPowerups"), 2);

    // Moving the database away makes the commit fail while the store stays open; moving it back
    // later lets the same store write again.
    std::filesystem::rename(path, path + ".away");
    {
        PreferencesStore::Batch batch(store);
        store.setInt("Gems", 61);
        store.setString("Purchase:t-2", "gem_30");
        EXPECT_FALSE(batch.commit()) << "the file is gone";
    }
    std::filesystem::rename(path + ".away", path);
    // Still 31 and not 61, so the failed commit left nothing of itself in the file.
    EXPECT_EQ(PreferencesStore(path).getInt("Gems"), 31);
    store.setInt("Coins", 5);  // the next write takes the batch's changes along
    PreferencesStore retried(path);
    EXPECT_EQ(retried.getInt("Gems"), 61);
    EXPECT_EQ(retried.getString("Purchase:t-2"), "gem_30");
    PreferencesStore memory;
    PreferencesStore::Batch inMemory(memory);
    memory.setInt("Gems", 1);
    EXPECT_FALSE(inMemory.commit()) << "a store in memory keeps nothing";
}

TEST_F(PreferencesStoreFile, KeysThatNeedQuotingAreStoredAsGiven) {
    // Quotes would end a literal if a key were pasted into the SQL text, and ?1, :name, @name and
    // $name are SQLite's own parameter forms. The key with a NUL gives its length, 10, so that the
    // part after the NUL belongs to it.
    const std::vector<std::string> keys{"Robert'); DROP TABLE prefs;--",
                                        "\"double\" 'single' `back`",
                                        "?1 :name @name $name",
                                        "line\nbreak",
                                        std::string("nul\0inside", 10),
                                        ""};
    {
        PreferencesStore store(path);
        // Each key gets its own number, from 100 up, so that two keys mixed up would show as a
        // wrong value; the default of -1 lies outside that range.
        for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 100);
    }
    PreferencesStore store(path);
    EXPECT_EQ(store.entries().size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 100);
}

TEST(PreferencesStore, EntriesAreSortedByKeyWithTheirValuesAsText) {
    PreferencesStore store;
    // Written out of key order, so the sorted result cannot come from the order of insertion.
    store.setString("LastObjectiveClick", "638412");
    store.setFloat("MasterVolume", 0.1f);
    store.setInt("Coins", -3);
    const std::vector<PreferencesStore::Entry> entries = store.entries();
    // An ASSERT, because the loop below indexes entries by the size of expected and would read
    // past the end of a shorter list.
    ASSERT_EQ(entries.size(), 3u);
    // The float's text is the short "0.1"; widened to a double and printed in full, 0.1f would
    // read 0.10000000149011612.
    const std::vector<std::vector<std::string>> expected{
        {"Coins", "int", "-3"}, {"LastObjectiveClick", "string", "638412"}, {"MasterVolume", "float", "0.1"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i][0]);
        EXPECT_EQ(entries[i].kind, expected[i][1]);
        EXPECT_EQ(entries[i].value, expected[i][2]);
    }
}

// Other tools (and later versions of the game) read this layout directly.
TEST_F(PreferencesStoreFile, FileHoldsOneTypedRowPerKeyInWalMode) {
    {
        // The directory is fresh, so neither deeper nor still exists yet and the store has to make
        // both.
        PreferencesStore store(dir.file("deeper/still/profile.sqlite3"));
        EXPECT_TRUE(store.persistent());
        store.setInt("Coins", 7);
        store.setFloat("MasterVolume", 0.5f);
        store.setString("LastObjectiveClick", "99");
        // A second write to the same key must replace its row: the query below expects a single
        // Coins row, holding 8.
        store.setInt("Coins", 8);
    }
    RawDatabase db(dir.file("deeper/still/profile.sqlite3"));
    // WAL mode is recorded in the database file itself, so this separate connection can see what
    // the store chose.
    EXPECT_EQ(db.rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // The typeof columns show that a row fills just the column of its kind and leaves the other
    // two null; coalesce then picks the filled one.
    EXPECT_EQ(db.rows("SELECT key, kind, typeof(int_value), typeof(float_value), typeof(text_value),"
                      " coalesce(int_value, float_value, text_value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Coins|int|integer|null|null|8",
                                        "LastObjectiveClick|string|null|null|text|99",
                                        "MasterVolume|float|null|real|null|0.5"}));
}

TEST(PreferencesStore, InMemoryStoreKeepsValuesWithoutAFile) {
    PreferencesStore store;
    EXPECT_FALSE(store.persistent());
    store.setInt("Coins", 3);
    store.setInt("Coins", 4);
    EXPECT_EQ(store.getInt("Coins"), 4);
    // Two changes were made, yet the count stays 0 because it counts what reached a file.
    EXPECT_EQ(store.fileChanges(), 0);
}

}  // namespace
}  // namespace engine
