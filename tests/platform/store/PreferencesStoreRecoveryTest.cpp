/*
 * Checks what the store does with a file it cannot use as it stands. A file that is not a store,
 * is damaged or cannot be read is moved aside and a fresh one takes its place; a read-only file
 * gives its values and stays untouched; where no file can be made or a write fails, the session
 * goes on in memory. The tests prepare the file with raw bytes, SQL or file modes, open a store on
 * it, then look at the folder, the log and often a second store. Tests that depend on file modes
 * open the store through asPlayer, which hands failures back as text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <random>

#include "platform/services/Log.hpp"
#include "platform/store/CorruptStore.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/store/StoreTestSupport.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::asPlayer;
using test::Checks;
using test::RawDatabase;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// The fixed seed gives the same bytes on each call, so a test can call this again to get the
// expected content instead of keeping a copy.
std::string randomBytes(std::size_t count) {
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

void makeDatabase(const std::string& path, const std::string& sql) {
    // The temporary connection closes at the end of the statement, before a store opens the file.
    RawDatabase(path).exec(sql);
}

// A real store whose table pages have been overwritten.
void makeDamagedStore(const std::string& path) {
    {
        PreferencesStore store(path);
        // 300 values of 40 characters make 12000 bytes, so the file is sure to reach beyond the
        // 8192 bytes where the junk ends.
        for (int i = 0; i < 300; ++i) store.setString("Key" + std::to_string(i), std::string(40, 'v'));
    }
    // Read only after the store has closed, when SQLite has moved the log's content into the main
    // file. Page 1 stays whole, so the file still looks like a database and the damage shows only
    // when later pages are read.
    std::string bytes = readBytes(path);
    const std::string junk = randomBytes(4096);
    bytes.replace(4096, junk.size(), junk);  // page 2 onwards, past the header page
    writeBytes(path, bytes);
}

struct NotAStoreCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(const std::string& path)> make;
};

// GoogleTest finds this function by its name and uses it to show the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const NotAStoreCase& c, std::ostream* out) { *out << c.name; }

// The names of moved-aside profiles, leaving out the SQLite files that follow them.
std::vector<std::string> asideNames(const TempDir& dir) {
    std::vector<std::string> names;
    for (const std::string& name : dir.namesStartingWith("profile.sqlite3.corrupt-")) {
        // A log moved along with its profile has the same prefix and would make one move look like
        // two. A counter such as "-2" does not match these endings, so a second profile is still
        // counted.
        if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) names.push_back(name);
    }
    return names;
}

class PreferencesStoreNotAStore : public ::testing::TestWithParam<NotAStoreCase> {};

TEST_P(PreferencesStoreNotAStore, IsMovedAsideWithItsBytesAndAFreshStoreTakesItsPlace) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite3");
    GetParam().make(path);
    // Read before the store opens the file, so that it can be compared with the file moved aside.
    const std::string original = readBytes(path);
    {
        log::Capture capture;
        PreferencesStore store(path);
        const std::vector<std::string> aside = asideNames(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(dir.file(aside[0])), original);
        EXPECT_TRUE(capture.contains(log::Level::Warning, path));
        EXPECT_TRUE(capture.contains(log::Level::Warning, dir.file(aside[0])));
        // A store that had fallen back to memory would be empty as well, so this check has to go
        // with the next one.
        ASSERT_TRUE(store.persistent());
        EXPECT_TRUE(store.entries().empty());
        store.setInt("Coins", 9);
    }
    // Opening again shows that the store accepts the file it made itself: the value is there and
    // no second file has been moved aside.
    PreferencesStore reopened(path);
    EXPECT_EQ(reopened.getInt("Coins"), 9);
    EXPECT_EQ(asideNames(dir).size(), 1u);
}

// The cases run from files that are no database, through databases of another shape, to a real
// store with damaged pages. A prefs table of the wrong shape counts as foreign, and its rows are
// not carried over.
INSTANTIATE_TEST_SUITE_P(
    PreferencesStore, PreferencesStoreNotAStore,
    ::testing::Values(
        NotAStoreCase{"RandomBytes", [](const std::string& p) { writeBytes(p, randomBytes(8192)); }},
        NotAStoreCase{"ShortText", [](const std::string& p) { writeBytes(p, "not a database\n"); }},
        NotAStoreCase{"OtherTables", [](const std::string& p) { makeDatabase(p, "CREATE TABLE scores(name, score)"); }},
        NotAStoreCase{"PrefsWithOtherColumns",
                      [](const std::string& p) {
                          // The row would look like a usable value, yet the fresh store must come
                          // up with no entries.
                          makeDatabase(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                          "INSERT INTO prefs VALUES('Coins', 5)");
                      }},
        NotAStoreCase{"PrefsMissingAColumn",
                      [](const std::string& p) {
                          // Only text_value is missing here.
                          makeDatabase(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, int_value, float_value)");
                      }},
        NotAStoreCase{"PrefsWithoutPrimaryKey",
                      [](const std::string& p) {
                          // All five columns are present; only the primary key is missing.
                          makeDatabase(p, "CREATE TABLE prefs(key TEXT, kind TEXT, int_value, float_value, text_value)");
                      }},
        NotAStoreCase{"PrefsIsAView",
                      [](const std::string& p) {
                          // The view offers the right column names, but it is not a table that the
                          // store could write to.
                          makeDatabase(p, "CREATE TABLE t(key TEXT PRIMARY KEY, kind TEXT, int_value, float_value,"
                                          " text_value); CREATE VIEW prefs AS SELECT * FROM t");
                      }},
        NotAStoreCase{"DamagedPages", makeDamagedStore}),
    [](const ::testing::TestParamInfo<NotAStoreCase>& info) { return std::string(info.param.name); });

TEST(PreferencesStoreRecovery, UnusableRowsAreSkippedAndTheFileIsKept) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite3");
    {
        PreferencesStore store(path);
        store.setInt("Coins", 12);
    }
    // Each row is wrong in its own way: text where a number belongs, 10000000000 beyond the int
    // limit of 2147483647, 1e300 beyond the float limit of about 3.4e38, a string without text,
    // and a kind the store does not use.
    RawDatabase(path).exec(
        "INSERT INTO prefs VALUES('TextAsInt', 'int', 'twelve', NULL, NULL);"
        "INSERT INTO prefs VALUES('TooBig', 'int', 10000000000, NULL, NULL);"
        "INSERT INTO prefs VALUES('BeyondFloat', 'float', NULL, 1e300, NULL);"
        "INSERT INTO prefs VALUES('NoText', 'string', NULL, NULL, NULL);"
        "INSERT INTO prefs VALUES('Odd', 'bool', 1, NULL, NULL);");
    log::Capture capture;

    PreferencesStore store(path);

    // Bad rows alone do not condemn the file, so the good value beside them is kept.
    EXPECT_TRUE(asideNames(dir).empty());
    EXPECT_EQ(store.getInt("Coins"), 12);
    for (const char* key : {"TextAsInt", "TooBig", "BeyondFloat", "NoText", "Odd"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
        EXPECT_TRUE(capture.contains(log::Level::Warning, key)) << key;
    }
    // The skipped row still holds this key in the table, so the write has to replace it; a plain
    // insert would break the primary key.
    store.setInt("TooBig", 5);
    EXPECT_EQ(PreferencesStore(path).getInt("TooBig"), 5);
}

// A fresh store must not replay a log that belonged to the old file.
TEST(PreferencesStoreRecovery, JournalFilesFollowTheFileAside) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite3");
    writeBytes(path, randomBytes(4096));
    // SQLite finds a log by the database's name plus "-wal", so one left behind would be taken for
    // the new file's. Its length differs from the profile's, which tells the two apart once moved.
    writeBytes(path + "-wal", randomBytes(1000));

    PreferencesStore store(path);

    const std::vector<std::string> aside = asideNames(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(dir.file(aside[0] + "-wal")), randomBytes(1000));
    store.setInt("Coins", 3);
    EXPECT_EQ(store.getInt("Coins"), 3);
    EXPECT_TRUE(store.persistent());
}

// The folder a test's files lie in, open to the user asPlayer runs as.
void openToOthers(const TempDir& dir) {
    // This replaces the folder's mode with 0755: other users may list and enter it, but not
    // create, rename or remove files in it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
}

TEST(PreferencesStoreRecovery, UnreadableFileIsMovedAside) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite3");
    {
        PreferencesStore store(path);
        store.setInt("Coins", 12);
    }
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // Renaming a file needs write permission on its folder, not on the file itself.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);  // the player may move it aside

    // The result is the text of the failed checks, so an empty string means that all of them held.
    EXPECT_EQ(asPlayer([&] {
                  Checks check;
                  PreferencesStore store(path);
                  check(asideNames(dir).size() == 1, "moved aside once");
                  check(store.persistent(), "a fresh file");
                  check(store.getInt("Coins") == 0, "fresh values");
                  return check.failures;
              }),
              "");

    const std::vector<std::string> aside = asideNames(dir);
    ASSERT_EQ(aside.size(), 1u);
    // Makes the file readable again, to show that the old profile kept its value and still opens
    // as a store under its new name.
    ASSERT_EQ(chmod(dir.file(aside[0]).c_str(), 0600), 0);
    EXPECT_EQ(PreferencesStore(dir.file(aside[0])).getInt("Coins"), 12);
}

// A profile written by an earlier session, its last writes still in the log
// beside it (the game was killed), on a medium or in a folder that cannot be
// written: every value is read, nothing is written, nothing is left behind.
struct ReadOnlyCase {
    const char* name;
    bool lockFolder;    // else only the file is read-only
    bool killedWriter;  // the last writes are only in the write-ahead log
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class PreferencesStoreReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PreferencesStoreReadOnly, ItsValuesAreUsedButTheFileIsNeitherWrittenNorMoved) {
    const ReadOnlyCase& c = GetParam();
    TempDir dir;
    openToOthers(dir);
    const std::string path = dir.file("profile.sqlite3");
    {
        PreferencesStore store(path);
        store.setInt("Coins", 12);
        store.setFloat("MusicVolume", 0.25f);
        if (c.killedWriter) {
            // A copy of the files while the store is open is what a kill leaves.
            store.setString("Last", "only in the log");
            fs::create_directory(dir.file("killed"));
            // The copy has to be made while the store is open, because closing it would move the
            // log into the main file. The "-shm" file is left out since SQLite can rebuild it from
            // the log.
            for (const char* suffix : {"", "-wal"}) fs::copy_file(path + suffix, dir.file("killed/p") + suffix);
        }
    }
    if (c.killedWriter) {
        // Clears what the closed store left, so that the old files do not mix with the copies.
        // Removing a file that does not exist is no error here.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
        for (const char* suffix : {"", "-wal"}) fs::rename(dir.file("killed/p") + suffix, path + suffix);
        // Without the log this case would pass no differently from the plain read-only one.
        ASSERT_TRUE(fs::exists(path + "-wal"));
    }
    // The store's temporary files go to a folder of this test's own.
    TempDir temporary;
    ASSERT_EQ(chmod(temporary.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    if (c.lockFolder) {
        ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    }
    // Taken after all the preparation, so any difference found later comes from the session under
    // test.
    const std::string original = readBytes(path);
    const auto namesBefore = dir.namesStartingWith("");

    EXPECT_EQ(asPlayer([&] {
                  Checks check;
                  // Set before the store is made, so that its temporary copy goes to the folder
                  // checked at the end.
                  setenv("TMPDIR", temporary.path().c_str(), 1);
                  log::Capture capture;
                  PreferencesStore store(path);
                  check(store.getInt("Coins") == 12, "coins read: " + std::to_string(store.getInt("Coins")));
                  check(store.getFloat("MusicVolume") == 0.25f, "volume read");
                  if (c.killedWriter) check(store.getString("Last") == "only in the log", "the log's write read");
                  // The new value lives only in this session: the store answers 13 while the file
                  // keeps 12.
                  store.setInt("Coins", 13);
                  check(!store.persistent(), "kept in memory");
                  check(store.getInt("Coins") == 13, "the session's own value");
                  check(capture.contains(log::Level::Error, path), "the read-only file is named");
                  return check.failures;
              }),
              "");

    EXPECT_EQ(readBytes(path), original);
    // Comparing all the names also catches a new log, a "-shm" file or a profile moved aside.
    EXPECT_EQ(dir.namesStartingWith(""), namesBefore);
    EXPECT_TRUE(fs::is_empty(temporary.path())) << "the copy is removed";
}

// The last case is the hardest: to read a log SQLite normally needs a "-shm" file beside it, which
// the locked folder does not let it create.
INSTANTIATE_TEST_SUITE_P(PreferencesStore, PreferencesStoreReadOnly,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", false, false},
                                           ReadOnlyCase{"ReadOnlyFolder", true, false},
                                           ReadOnlyCase{"ReadOnlyFolderWithTheLogOfAKilledWriter", true, true}),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

TEST(PreferencesStoreRecovery, StoreThatCannotBeCreatedKeepsTheSessionInMemory) {
    TempDir dir;
    // A plain file in place of a folder makes creation fail for every user, root included, so this
    // test needs no file modes.
    writeBytes(dir.file("blocker"), "a file where the profile folder should be");
    const std::string path = dir.file("blocker/quimbly/profile.sqlite3");
    log::Capture capture;

    PreferencesStore store(path);
    store.setInt("Coins", 4);

    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.getInt("Coins"), 4);
    EXPECT_TRUE(capture.contains(log::Level::Error, "blocker"));
    EXPECT_EQ(readBytes(dir.file("blocker")), "a file where the profile folder should be");
}

TEST(PreferencesStoreRecovery, UnwritableFolderKeepsTheSessionInMemory) {
    TempDir dir;
    // The player has to pass through the outer folder to reach the locked one; otherwise the test
    // would fail at the wrong place.
    openToOthers(dir);
    fs::create_directory(dir.file("locked"));
    ASSERT_EQ(chmod(dir.file("locked").c_str(), 0555), 0);

    EXPECT_EQ(asPlayer([&] {
                  Checks check;
                  log::Capture capture;
                  PreferencesStore store(dir.file("locked/profile.sqlite3"));
                  store.setInt("Coins", 4);
                  check(!store.persistent(), "kept in memory");
                  check(store.getInt("Coins") == 4, "the session's value");
                  check(capture.contains(log::Level::Error, dir.file("locked/profile.sqlite3")), "the file is named");
                  return check.failures;
              }),
              "");
}

TEST(PreferencesStoreRecovery, FailedWriteIsLoggedOnceAndKeptInMemory) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite3");
    PreferencesStore store(path);
    store.setInt("Coins", 1);
    // The store still has its connection open, but the files are gone from the folder, so the
    // writes that follow cannot be saved.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    log::Capture capture;

    store.setInt("Coins", 2);
    store.setInt("Gems", 3);

    EXPECT_EQ(store.getInt("Coins"), 2);
    EXPECT_EQ(store.getInt("Gems"), 3);
    int errors = 0;
    // Adds 1 for each error line. Both writes fail, and a count can tell one report from two where
    // contains could not.
    for (const log::Capture::Line& line : capture.lines()) errors += line.level == log::Level::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(capture.contains(log::Level::Error, path));
}

// Moving the file away and back stands in for a passing failure, such as a
// full disk that gets space again.
TEST(PreferencesStoreRecovery, ValuesThatFailedToSaveAreSavedWithTheNextWrite) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite3");
    {
        PreferencesStore store(path);
        store.setInt("Coins", 1);
        // The store stays open during the move, so the same object sees the failure and the
        // recovery.
        fs::rename(path, path + ".away");
        store.setInt("Coins", 2);
        store.setInt("Gems", 5);
        fs::rename(path + ".away", path);
        // A setter that ignored equal values would save nothing here. This one call must bring
        // Gems into the file as well, although it names only Coins.
        store.setInt("Coins", 2);  // unchanged in memory, but not yet in the file
    }
    PreferencesStore reopened(path);
    EXPECT_EQ(reopened.getInt("Coins"), 2);
    EXPECT_EQ(reopened.getInt("Gems"), 5);
}

TEST(PreferencesStoreRecovery, AsideNameCarriesTheLocalTimeAndACounterWhenTaken) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite3");
    std::tm moment{};
    // tm counts years from 1900 and months from 0, so 2 stands for March, the "03" in the expected
    // name.
    moment.tm_year = 2024 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 5;
    moment.tm_hour = 7;
    moment.tm_min = 8;
    moment.tm_sec = 9;
    // -1 leaves it to mktime to work out whether summer time applies; a wrong fixed value could
    // shift the hour away from 07.
    moment.tm_isdst = -1;
    // mktime reads the fields as local time, so the expected name is the same in whatever time
    // zone the test runs.
    const std::time_t when = std::mktime(&moment);
    const std::string first = path + ".corrupt-20240305-070809";

    EXPECT_EQ(corruptAsideName(path, when), first);
    // The file is made by hand so that the name counts as taken. The moment stays the same, so
    // only the counter can make the next name different, and it starts at 2.
    writeBytes(first, "x");
    EXPECT_EQ(corruptAsideName(path, when), first + "-2");
    writeBytes(first + "-2", "x");
    EXPECT_EQ(corruptAsideName(path, when), first + "-3");
}

}  // namespace
}  // namespace engine
